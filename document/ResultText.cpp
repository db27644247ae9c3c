#include "document/ResultText.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <type_traits>

#include "document/Calculations.h"
#include "document/CvorlanDoc.h"

bool OpensResult(const std::string& line) {
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') {
        ++digits;
    }
    return digits > 0 && digits < line.size() && line[digits] == ':';
}

namespace {

// The most characters a number of 64 bits takes, and an entry with the comma before it.
constexpr std::size_t kDigitsMost = 20;
constexpr std::size_t kEntryRoom = kDigitsMost + 1;

char* WriteDecimal(char* at, std::int64_t value) {
    if (value >= 10 && value < 100) {
        at[0] = static_cast<char>('0' + value / 10);
        at[1] = static_cast<char>('0' + value % 10);
        return at + 2;
    }
    return std::to_chars(at, at + kDigitsMost, value).ptr;
}

char* Copy(std::string_view text, char* at) {
    for (const char c : text) {
        *at++ = c;
    }
    return at;
}

// The entry when it is one digit (most are), else -1.
int OneDigit(int value) {
    return static_cast<unsigned>(value) < 10 ? value : -1;
}
int OneDigit(const ExactInteger& value) {
    return value.IsSmall() && static_cast<unsigned __int128>(value.Small()) < 10
               ? static_cast<int>(value.Small())
               : -1;
}

// The value of an entry when it fits 64 bits; a larger one is written through its digits.
std::optional<std::int64_t> Word(int value) {
    return value;
}
std::optional<std::int64_t> Word(const ExactInteger& value) {
    return value.ToInt64();
}

}  // namespace

ResultWriter::ResultWriter(std::int64_t calculation, std::string_view label,
                           std::string_view dimText, std::string_view separator, int lineChars)
    : m_separator(separator), m_limit(lineChars) {
    MakeRoom(kEntryRoom + label.size() + dimText.size() + 1);
    m_at = WriteDecimal(m_at, calculation);
    m_at = Copy(label, m_at);
    m_at = Copy(dimText, m_at);
    *m_at++ = '=';
    m_width = (m_at - m_begin) / 2;
}

void ResultWriter::Grow(std::size_t size) {
    const std::size_t used = static_cast<std::size_t>(m_at - m_begin);
    const std::size_t grown = std::max(2 * static_cast<std::size_t>(m_stop - m_begin), used + size);
    m_heap.resize(grown);
    if (m_begin == m_local) {
        std::copy(m_local, m_at, m_heap.data());
    }
    m_begin = m_heap.data();
    m_at = m_begin + used;
    m_stop = m_begin + grown;
}

void ResultWriter::Break(const char* at) {
    m_breaks[m_breakCount++] = static_cast<std::size_t>(at - m_begin);
    m_width = 0;
    if (m_breakCount == kMaxLinesPerResult) {
        // The tenth line ends here; the rest is only the whole text.
        m_limit = std::numeric_limits<long long>::max();
    }
}

void ResultWriter::Open(std::string_view opening, int openingWidth) {
    MakeRoom(m_separator.size() + opening.size());
    if (m_vectorsOpened) {
        m_at = Copy(m_separator, m_at);
        if (m_width > m_limit) {
            Break(m_at);
        }
    }
    m_at = Copy(opening, m_at);
    m_width += openingWidth;
    m_vectorsOpened = true;
    m_entriesOpen = false;
}

// The writing position, the width and the limit are kept in locals, which the stores of the
// digits cannot change: through the members they would be read again after each.
template <class Value>
void ResultWriter::WriteEntries(std::span<const Value> values) {
    MakeRoom(values.size() * kEntryRoom);
    // An entry of 64 bits adds at most kDigitsMost to the width. When all of them together
    // cannot pass it, no line ends among them: they are written without the tests, and the width
    // is counted once after them. An entry beyond 64 bits leaves the rest to the loop below.
    if (m_width + static_cast<long long>(values.size() * kDigitsMost) <= m_limit) {
        char* at = m_at;
        char* const start = at;
        std::size_t comma = m_entriesOpen ? 1 : 0;
        std::size_t written = 0;
        for (; written < values.size(); ++written) {
            const Value& value = values[written];
            *at = ',';
            at += comma;
            if (const int digit = OneDigit(value); digit >= 0) {
                *at++ = static_cast<char>('0' + digit);
            } else if (const std::optional<std::int64_t> word = Word(value)) {
                at = WriteDecimal(at, *word);
            } else {
                at -= comma;
                break;
            }
            comma = 1;
        }
        const std::size_t commas = written == 0 ? 0 : written - (m_entriesOpen ? 0 : 1);
        m_width += (at - start) - static_cast<long long>(commas);
        m_at = at;
        m_entriesOpen = m_entriesOpen || written > 0;
        values = values.subspan(written);
    }
    char* at = m_at;
    long long width = m_width;
    long long limit = m_limit;
    std::size_t commas = m_entriesOpen ? 1 : 0;
    for (const Value& value : values) {
        *at = ',';  // kept only between entries
        at += commas;
        commas = 1;
        if (width > limit) {
            Break(at);
            width = 0;
            limit = m_limit;
        }
        if (const int digit = OneDigit(value); digit >= 0) {
            *at++ = static_cast<char>('0' + digit);
            ++width;
        } else if (const std::optional<std::int64_t> word = Word(value)) {
            char* const start = at;
            at = WriteDecimal(at, *word);
            width += at - start;
        } else {
            m_at = at;
            m_width = width;
            if constexpr (std::is_same_v<Value, ExactInteger>) {
                EntryDigits(value.ToDecimal());
            }
            MakeRoom(values.size() * kEntryRoom);
            at = m_at;
            width = m_width;
            limit = m_limit;
        }
    }
    m_at = at;
    m_width = width;
    m_entriesOpen = commas != 0;
}

void ResultWriter::Entries(std::span<const int> values) {
    WriteEntries(values);
}

void ResultWriter::Entries(std::span<const ExactInteger> values) {
    WriteEntries(values);
}

// A number beyond 64 bits, written where the width was already tested.
void ResultWriter::EntryDigits(std::string_view digits) {
    MakeRoom(digits.size());
    m_at = Copy(digits, m_at);
    m_width += static_cast<long long>(digits.size());
}

ResultWriter::Lines ResultWriter::Finish() && {
    if (m_width > m_limit) {
        Break(m_at);
    }
    const std::string_view text(m_begin, static_cast<std::size_t>(m_at - m_begin));
    Lines result;
    result.lines.reserve(static_cast<std::size_t>(m_breakCount) + 1);
    std::size_t from = 0;
    for (int k = 0; k < m_breakCount; ++k) {
        result.lines.emplace_back(text.substr(from, m_breaks[k] - from));
        from = m_breaks[k];
    }
    if (m_breakCount < kMaxLinesPerResult) {
        result.lines.emplace_back(text.substr(from));
    } else if (from < text.size()) {
        result.lines.back() += kCutMark;
        result.whole = text;
    }
    return result;
}

void AppendResultText(CvorlanDoc& doc, ResultWriter&& text) {
    ResultWriter::Lines finished = std::move(text).Finish();
    doc.AppendResult(std::move(finished.lines), std::move(finished.whole));
}

const char* FailureReason(CalculationOutcome outcome) {
    return outcome == CalculationOutcome::TooLarge
               ? "the numbers of this calculation are too large to be computed exactly"
               : "no result could be computed";
}

std::string FailureLine(std::int64_t calculation, std::string_view label, std::string_view dimText,
                        CalculationOutcome outcome) {
    return OneLineResult(calculation, {label, dimText, ": ", FailureReason(outcome)});
}

std::string OneLineResult(std::int64_t calculation, std::initializer_list<std::string_view> parts) {
    char number[24];
    const char* const end = std::to_chars(number, number + sizeof number, calculation).ptr;
    std::size_t size = static_cast<std::size_t>(end - number);
    for (const std::string_view part : parts) {
        size += part.size();
    }
    std::string line;
    line.reserve(size);
    line.append(number, static_cast<std::size_t>(end - number));
    for (const std::string_view part : parts) {
        line += part;
    }
    return line;
}
