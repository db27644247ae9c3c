#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ExactInteger.h"

class CvorlanDoc;
enum class CalculationOutcome;

// The characters a result line holds until a view says how many fit (and in vorlan-calc
// without --width).
inline constexpr int kDefaultLineChars = 60;

// The line width at which no result ever wraps: each result whole on one line, never cut
// (vorlan-calc --full, and the whole text the document keeps of every result).
inline constexpr int kUnwrapped = std::numeric_limits<int>::max();

// The most lines one result takes.
inline constexpr int kMaxLinesPerResult = 10;

// Ends the last line of a result that did not fit into kMaxLinesPerResult lines.
inline constexpr const char* kCutMark = " \u2026";

// Whether a log line is the first of a result: it opens with the calculation number and a
// colon ("12: Generic ..."); the lines that go on with a result never hold a colon.
bool OpensResult(const std::string& line);

// The one text builder of every vector-list result, written in one pass into one buffer. The
// first line starts with the prefix: the calculation number, `label`, `dimText` and "=", whose
// length counts half toward the width; then the vectors follow as they are opened, filled and
// closed, joined by `separator`, their entries by commas. Only the digits of the entries (and the
// openings' widths) count; the width is tested before each entry and after each vector with the
// separator after it, so a line may run past `lineChars` by one entry and its separators. A
// line that ends past the width is followed by another, even an empty one; at most 10 lines are
// kept, what does not fit is dropped, and the tenth line then ends with kCutMark (a space and an
// ellipsis). With kUnwrapped, one line with the whole result. The lines joined are the whole text
// (up to the cut). Example: label ": Generic ", dimText "(2,7)", the vectors "2*(" 1 3 ")" and
// "(" 0 1 ")" with separator "+" give "1: Generic (2,7)=2*(1,3)+(0,1)".
class ResultWriter {
public:
    ResultWriter(std::int64_t calculation, std::string_view label, std::string_view dimText,
                 std::string_view separator, int lineChars);
    ResultWriter(const ResultWriter&) = delete;
    ResultWriter& operator=(const ResultWriter&) = delete;

    // Opens the next vector with `opening` ("(", "[", "3*(" ...), which counts `openingWidth`
    // toward the width.
    void Open(std::string_view opening, int openingWidth);
    // The next entries of the open vector, in decimal digits whatever their size.
    void Entries(std::span<const int> values);
    void Entries(std::span<const ExactInteger> values);
    // Closes the open vector with its bracket.
    void Close(char closing) {
        MakeRoom(1);
        *m_at++ = closing;
    }

    // The result as a document keeps it: its lines, and, when they are cut, its whole text on one
    // line (empty when the lines hold it all).
    struct Lines {
        std::vector<std::string> lines;
        std::string whole;
    };
    Lines Finish() &&;

private:
    // Room for `size` more characters at m_at.
    void MakeRoom(std::size_t size) {
        if (static_cast<std::size_t>(m_stop - m_at) < size) {
            Grow(size);
        }
    }
    void Grow(std::size_t size);
    // A new line starts at `at`: the width was passed before it.
    void Break(const char* at);
    template <class Value>
    void WriteEntries(std::span<const Value> values);
    void EntryDigits(std::string_view digits);

    // The text, from m_begin and written up to m_at; the rest, up to m_stop, is room. It stays
    // in m_local while it fits (most results do), without an allocation.
    static constexpr std::size_t kLocalSize = 4096;
    char m_local[kLocalSize];
    std::string m_heap;
    char* m_begin = m_local;
    char* m_at = m_local;
    char* m_stop = m_local + kLocalSize;
    std::string_view m_separator;
    long long m_limit;
    long long m_width = 0;  // of the line being written
    // Where the lines after the first start; the last one kept, where the tenth line ends.
    std::array<std::size_t, kMaxLinesPerResult> m_breaks{};
    int m_breakCount = 0;
    bool m_vectorsOpened = false;
    bool m_entriesOpen = false;  // of the open vector
};

// Appends a finished result to the document's log: its lines, and beside them its whole text
// when they cut it.
void AppendResultText(CvorlanDoc& doc, ResultWriter&& text);

// True for a line that a calculation writes whole and never wraps: a Tits form, the verdict
// that a dimension vector is not prehomogeneous or that its categories are empty, a failure
// line. A window may wrap those to its width; the other result lines keep their own breaks.
bool IsUnwrappedResultLine(const std::string& line);

// Why a calculation has no result (TooLarge or NoResult), in the words of its result line.
const char* FailureReason(CalculationOutcome outcome);

// The line a calculation writes instead of a result when the engine could not give one: numbers
// that outgrow its integers (TooLarge), or a calculation it could not settle (NoResult).
std::string FailureLine(std::int64_t calculation, std::string_view label, std::string_view dimText,
                        CalculationOutcome outcome);

// A result line written whole: the calculation number, then `parts`.
std::string OneLineResult(std::int64_t calculation, std::initializer_list<std::string_view> parts);
