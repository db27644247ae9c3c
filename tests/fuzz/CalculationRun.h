#pragma once

#include <string>

#include "FuzzCheck.h"
#include "document/CvorlanDoc.h"

// A result takes at most this many log lines (long results are cut, see ResultText.h); well
// inside the ring, so a result's first line is never overwritten by its own last.
inline constexpr int kMaxResultLines = 10;

// Runs one calculation command of the document within the time bound and checks its trace in
// the log: without vertices, or with a full log, nothing at all; otherwise the next calculation
// number, 1 to 10 new lines without line breaks, the first opened by that number, selection
// cleared and the dimension text untouched. The counters always stay within what a document
// may hold, so that it can be saved and read back.
template <typename Command>
void RunCalculation(CvorlanDoc& doc, const char* name, Command&& command) {
    static_assert(kMaxResultLines <= kLogCapacity);
    const std::int64_t lines = doc.m_lineCount;
    const std::int64_t calcs = doc.m_calcCount;
    const std::string dimText = doc.m_dimText;
    const bool full = doc.LogIsFull();
    WithinTimeBound(name, command);
    Require(doc.m_dimText == dimText, "a calculation leaves the dimension text");
    Require(doc.m_lineCount <= kMostLogCount && doc.m_calcCount <= kMostLogCount,
            "the log counters stay within what a document may hold");
    if (doc.m_quiver->m_vertexCount == 0 || full) {
        Require(doc.m_lineCount == lines && doc.m_calcCount == calcs,
                "a calculation without vertices or with a full log writes nothing");
        return;
    }
    Require(doc.m_calcCount == calcs + 1, "a calculation takes the next number");
    const std::int64_t added = doc.m_lineCount - lines;
    Require(added >= 1 && added <= kMaxResultLines, "a calculation writes 1 to 10 lines");
    Require(doc.m_selected == -1, "a calculation ends the typing");
    const std::string number = std::to_string(doc.m_calcCount) + ": ";
    Require(doc.LogLine(lines).compare(0, number.size(), number) == 0,
            "a result opens with its calculation number");
    for (std::int64_t k = lines; k < doc.m_lineCount; ++k) {
        Require(doc.LogLine(k).find('\n') == std::string::npos, "a log line is one line");
    }
}
