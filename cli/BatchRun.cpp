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
// line. `quiver` is the store to build the line's quiver in, kept from line to line.
bool Answer(std::string_view text, Quiver& quiver, BatchQuestion& question, std::string& answer) {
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
        AppendCalculationJson(answer, question.commands[k], calculations.Run(question.commands[k]),
                              quiver.m_vertexCount, question.dim);
    }
    answer += "]}\n";
    return true;
}

}  // namespace

int RunBatch(std::istream& in, std::ostream& out) {
    bool allGood = true;
    std::string text;
    std::string answer;
    Quiver quiver;
    BatchQuestion question;
    while (true) {
        // Answers wait in the stream's buffer while more input is already there, so that a
        // script reading through a pipe gets few large writes; when nothing is waiting they are
        // sent before reading waits, so that a line sent on its own is answered at once.
        if (in.rdbuf()->in_avail() <= 0) {
            out.flush();
        }
        if (!ReadLine(in, text)) {
            break;
        }
        std::string_view line = text;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        answer.clear();
        allGood = Answer(line, quiver, question, answer) && allGood;
        out << answer;
    }
    out.flush();
    return allGood ? 0 : 2;
}
