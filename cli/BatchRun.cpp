#include "cli/BatchRun.h"

#include <istream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/BatchLine.h"
#include "cli/CalculationJson.h"
#include "cli/LineReading.h"
#include "engine/Quiver.h"

namespace {

// The message as a JSON string; invalid UTF-8 in it (it may quote the line) is replaced.
std::string JsonString(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Appends the answer to one line and returns whether the line was good; nothing for a blank
// line. `quiver` is the store to build the line's quiver in and `result` the place of each
// calculation's result, both kept from line to line.
bool Answer(std::string_view text, Quiver& quiver, BatchQuestion& question,
            CalculationResult& result, std::string& answer) {
    std::string error;
    const BatchLineKind kind = ReadBatchLine(text, quiver, question, error);
    if (kind == BatchLineKind::Blank) {
        return true;
    }
    answer += '{';
    if (!question.id.empty()) {
        answer += R"("id":)";
        answer += question.id;
        answer += ',';
    }
    if (kind == BatchLineKind::Bad) {
        answer += R"("error":)" + JsonString(error) + "}\n";
        return false;
    }
    answer += R"("results":[)";
    CalculationsOfVector calculations(quiver, question.dim);
    for (std::size_t k = 0; k < question.commands.size(); ++k) {
        if (k > 0) {
            answer += ',';
        }
        calculations.RunInto(question.commands[k], result);
        AppendCalculationJson(answer, question.commands[k], result, quiver.m_vertexCount,
                              question.dim);
    }
    answer += "]}\n";
    return true;
}

}  // namespace

int RunBatch(std::istream& in, std::ostream& out) {
    constexpr std::size_t kAnswersKept = 1 << 16;  // bytes of answers gathered before writing
    bool allGood = true;
    std::string text;
    std::string answers;  // not yet written
    Quiver quiver;
    BatchQuestion question;
    CalculationResult result;  // kept from calculation to calculation, as its list is large
    while (true) {
        // Answers wait while more input is already there, so that a script reading through a
        // pipe gets few large writes; when nothing is waiting they are sent before reading
        // waits, so that a line sent on its own is answered at once.
        if (in.rdbuf()->in_avail() <= 0) {
            out << answers;
            answers.clear();
            out.flush();
        }
        if (!ReadLine(in, text)) {
            break;
        }
        std::string_view line = text;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        allGood = Answer(line, quiver, question, result, answers) && allGood;
        if (answers.size() >= kAnswersKept) {
            out << answers;
            answers.clear();
        }
    }
    out << answers;
    out.flush();
    return allGood ? 0 : 2;
}
