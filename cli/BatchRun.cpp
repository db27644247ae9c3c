#include "cli/BatchRun.h"

#include <climits>
#include <istream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/CalculationJson.h"
#include "document/Messages.h"
#include "document/QuiverFromArrows.h"
#include "engine/Quiver.h"

namespace {

using nlohmann::json;

constexpr long long kLargestEntry = 9999999;  // seven digits, as everywhere in the calculator

// A JSON whole number; a value beyond 64 bits reads as the largest one.
bool WholeNumber(const json& value, long long& number) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<unsigned long long>();
        number = u > LLONG_MAX ? LLONG_MAX : static_cast<long long>(u);
        return true;
    }
    if (value.is_number_integer()) {
        number = value.get<long long>();
        return true;
    }
    return false;
}

bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

bool ReadArrows(const json& arrows, ArrowList& list, std::string& error) {
    if (!arrows.is_array()) {
        return Fail(error, "\"arrows\" must be a list of [tail, head] pairs");
    }
    for (const json& arrow : arrows) {
        long long tail = 0, head = 0;
        if (!arrow.is_array() || arrow.size() != 2 || !WholeNumber(arrow[0], tail) ||
            !WholeNumber(arrow[1], head)) {
            // Named by its place, not quoted: a quoted value could be nested without end.
            return Fail(error, "\"arrows\" must be a list of [tail, head] pairs; arrow " +
                                   std::to_string(list.size() + 1) + " is not one");
        }
        list.emplace_back(tail, head);
    }
    return true;
}

bool ReadMatrix(const json& matrix, ArrowList& list, long long& vertices, std::string& error) {
    if (!matrix.is_array()) {
        return Fail(error, "\"matrix\" must be a list of rows of whole numbers");
    }
    if (matrix.size() > static_cast<std::size_t>(kMaxVertices)) {
        return Fail(error, Messages::VertexCountOutOfRange(static_cast<long long>(matrix.size())));
    }
    std::vector<std::vector<long long>> rows;
    for (const json& row : matrix) {
        if (!row.is_array()) {
            return Fail(error, "\"matrix\" must be a list of rows of whole numbers");
        }
        rows.emplace_back();
        for (const json& entry : row) {
            long long count = 0;
            if (!WholeNumber(entry, count)) {
                return Fail(error, "\"matrix\" must be a list of rows of whole numbers");
            }
            rows.back().push_back(count);
        }
    }
    vertices = static_cast<long long>(rows.size());
    return ArrowsOfMatrix(rows, list, error);
}

bool ReadQuiver(const json& line, Quiver& quiver, std::string& error) {
    const auto vertices = line.find("vertices");
    const auto arrows = line.find("arrows");
    const auto matrix = line.find("matrix");
    ArrowList list;
    long long n = 0;
    if (matrix != line.end()) {
        if (vertices != line.end() || arrows != line.end()) {
            return Fail(error, "\"matrix\" takes the place of \"vertices\" and \"arrows\"");
        }
        if (!ReadMatrix(*matrix, list, n, error)) {
            return false;
        }
    } else {
        if (vertices == line.end()) {
            return Fail(error, "\"vertices\" (or \"matrix\") is missing");
        }
        if (!WholeNumber(*vertices, n)) {
            return Fail(error, "\"vertices\" must be a whole number");
        }
        if (arrows != line.end() && !ReadArrows(*arrows, list, error)) {
            return false;
        }
    }
    return BuildQuiver(n, list, quiver, error);
}

bool ReadDimension(const json& line, int n, DimensionVector& dim, std::string& error) {
    const auto entries = line.find("dim");
    if (entries == line.end()) {
        return Fail(error, "\"dim\" is missing");
    }
    if (!entries->is_array()) {
        return Fail(error, "\"dim\" must be a list of whole numbers");
    }
    if (entries->size() != static_cast<std::size_t>(n)) {
        return Fail(error, Messages::DimensionCountMismatch(entries->size(), n));
    }
    dim.fill(0);
    for (std::size_t i = 0; i < entries->size(); ++i) {
        long long entry = 0;
        if (!WholeNumber((*entries)[i], entry)) {
            return Fail(error, Messages::DimensionEntryNotWhole(i));
        }
        if (entry < 0) {
            return Fail(error, Messages::DimensionEntryNegative(i));
        }
        if (entry > kLargestEntry) {
            return Fail(error, Messages::DimensionEntryTooLong(i));
        }
        dim[i] = static_cast<int>(entry);
    }
    return true;
}

bool ReadCommands(const json& line, std::vector<Calculation>& commands, std::string& error) {
    const auto names = line.find("commands");
    if (names == line.end()) {
        return Fail(error, "\"commands\" is missing");
    }
    if (!names->is_array() || names->empty()) {
        return Fail(error, "\"commands\" must be a list of calculations, such as [\"generic\"]");
    }
    for (const json& name : *names) {
        if (!name.is_string()) {
            return Fail(error,
                        "\"commands\" must be a list of calculations, such as [\"generic\"]");
        }
        const CalculationEntry* entry = FindCalculation(name.get_ref<const std::string&>());
        if (!entry) {
            return Fail(error, Messages::UnknownCalculation(name.get<std::string>()));
        }
        commands.push_back(entry->calculation);
    }
    return true;
}

bool KnownMembers(const json& line, std::string& error) {
    static const char* const kMembers[] = {"vertices", "arrows", "matrix", "dim", "commands", "id"};
    for (const auto& member : line.items()) {
        bool known = false;
        for (const char* name : kMembers) {
            known = known || member.key() == name;
        }
        if (!known) {
            return Fail(error, "unknown member \"" + member.key() + "\"");
        }
    }
    return true;
}

// Any JSON value as text; invalid UTF-8 in it (a message may quote the line) is replaced.
std::string Dump(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Appends the answer to one line and returns whether the line was good. `quiver` is the store
// to build the line's quiver in, kept from line to line.
bool Answer(const std::string& text, Quiver& quiver, std::string& answer) {
    std::string error;
    const json line = json::parse(text, nullptr, false);
    answer += '{';
    if (line.is_discarded() || !line.is_object()) {
        answer += R"("error":"the line is not a JSON object"})";
        return false;
    }
    if (const auto id = line.find("id"); id != line.end()) {
        // Only a plain value is copied: writing out a list or object nested deeply enough would
        // exhaust the stack.
        if (id->is_structured()) {
            answer += R"("error":"\"id\" must be a string, a number, true, false or null"})";
            return false;
        }
        answer += R"("id":)" + Dump(*id) + ',';
    }
    quiver.Clear();
    DimensionVector dim{};
    std::vector<Calculation> commands;
    if (!KnownMembers(line, error) || !ReadQuiver(line, quiver, error) ||
        !ReadDimension(line, quiver.m_vertexCount, dim, error) ||
        !ReadCommands(line, commands, error)) {
        answer += R"("error":)" + Dump(error) + '}';
        return false;
    }
    answer += R"("results":[)";
    CalculationsOfVector calculations(quiver, dim);
    for (std::size_t k = 0; k < commands.size(); ++k) {
        if (k > 0) {
            answer += ',';
        }
        AppendCalculationJson(answer, commands[k], calculations.Run(commands[k]),
                              quiver.m_vertexCount, dim);
    }
    answer += "]}";
    return true;
}

}  // namespace

int RunBatch(std::istream& in, std::ostream& out) {
    bool allGood = true;
    std::string text;
    std::string answer;
    Quiver quiver;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        answer.clear();
        allGood = Answer(text, quiver, answer) && allGood;
        answer += '\n';
        out << answer;
    }
    out.flush();
    return allGood ? 0 : 2;
}
