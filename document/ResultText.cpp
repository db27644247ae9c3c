/*
 * Breaks a list of bracketed vectors into log lines and words the failures of calculations. The
 * position (t, e, opened) lives outside the line loop, so a vector may be split between two
 * entries and go on in the next line without a second opening bracket. Width is an estimate: half
 * the prefix, each item's openingWidth and the digits of the entries; commas, closing brackets and
 * separators are not counted.
 */
#include "document/ResultText.h"

#include "document/Calculations.h"
#include "document/CvorlanDoc.h"

namespace {

// Ends the last line of a result that did not fit, so that it never stops silently.
constexpr const char* kCutMark = " \u2026";

}  // namespace

void AppendWrappedResult(CvorlanDoc& doc, const std::string& prefix,
                         const std::vector<ResultItem>& items, const std::string& separator,
                         int lineChars) {
    const int limit = lineChars;
    const int itemCount = static_cast<int>(items.size());
    int t = 0;
    std::size_t e = 0;
    bool opened = false;
    int lines = 0;
    std::string line = prefix;
    long long width = static_cast<long long>(prefix.size()) / 2;
    while (true) {
        while (t < itemCount) {
            const ResultItem& item = items[t];
            if (!opened) {
                line += item.opening;
                width += item.openingWidth;
                opened = true;
            }
            // The width is tested before an entry is added, so numbers are never split and a line
            // may run over: at a limit of 80, width 78 still takes "12345" and ends at 83.
            while (e < item.entries.size() && width <= limit) {
                const std::string entry = item.entries[e].ToDecimal();
                line += entry;
                width += static_cast<long long>(entry.size());
                line += e + 1 < item.entries.size() ? "," : item.closing;
                ++e;
            }
            if (e == item.entries.size()) {
                if (t < itemCount - 1) {
                    line += separator;
                }
                ++t;
                e = 0;
                opened = false;
            }
            if (width > limit) {
                break;
            }
        }
        // lines + 1 is the number of the line about to be written. The mark appears only if items
        // remain, not when the last one just ended.
        if (lines + 1 >= kMaxLinesPerResult && width > limit && t < itemCount) {
            line += kCutMark;
        }
        doc.AppendLine(line);
        ++lines;
        // A width within the limit means the inner loop ran out of items, so the result is
        // complete.
        if (width <= limit || lines >= kMaxLinesPerResult) {
            return;
        }
        line.clear();
        width = 0;
    }
}

const char* FailureReason(CalculationOutcome outcome) {
    return outcome == CalculationOutcome::TooLarge
               ? "the numbers of this calculation are too large to be computed exactly"
               : "no result could be computed";
}

std::string FailureLine(std::int64_t calculation, const std::string& label,
                        const std::string& dimText, CalculationOutcome outcome) {
    return std::to_string(calculation) + label + dimText + ": " + FailureReason(outcome);
}
