#include "cli/CalculationJson.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "document/ResultText.h"

// Written by hand rather than through a JSON library's tree: batch runs write one of these for
// every calculation, and every text in them is one of the fixed ASCII texts below, which need no
// escaping.

namespace {

// Pieces gathered in a buffer on the stack and appended to the string in large parts, so that
// a digit or a bracket is one store, not a call on the string.
class JsonPieces {
public:
    explicit JsonPieces(std::string& out) : m_out(out) {}
    JsonPieces(const JsonPieces&) = delete;
    JsonPieces& operator=(const JsonPieces&) = delete;
    ~JsonPieces() { Flush(); }

    void Text(std::string_view text) {
        if (text.size() > Room()) {
            Flush();
            if (text.size() > kSize) {
                m_out.append(text);
                return;
            }
        }
        std::memcpy(m_end, text.data(), text.size());
        m_end += text.size();
    }
    void Char(char c) {
        if (Room() == 0) {
            Flush();
        }
        *m_end++ = c;
    }
    void Number(long long value) {
        if (Room() < kNumberSize) {
            Flush();
        }
        m_end = WriteNumber(m_end, value);
    }
    // The n entries of a vector in brackets, through a pointer of its own (stores through the
    // member one would have it read again after each).
    void Vector(const DimensionVector& v, int n) {
        if (Room() < kVectorSizeMost) {
            Flush();
        }
        char* end = m_end;
        *end++ = '[';
        for (int i = 0; i < n; ++i) {
            if (i > 0) {
                *end++ = ',';
            }
            end = WriteNumber(end, v[i]);
        }
        *end++ = ']';
        m_end = end;
    }

    // Entries of any size as JSON integers: their decimal digits, without quotes. Those of 64
    // bits, nearly all, are written in place as in Vector; a larger one goes through its string.
    void Vector(const ExactVector& v, int n) {
        if (Room() < kVectorSizeMost) {
            Flush();
        }
        char* end = m_end;
        *end++ = '[';
        for (int i = 0; i < n; ++i) {
            if (i > 0) {
                *end++ = ',';
            }
            if (const std::optional<std::int64_t> word = v[i].ToInt64()) {
                end = WriteNumber(end, *word);
            } else {
                m_end = end;
                Text(v[i].ToDecimal());
                if (Room() < kVectorSizeMost) {
                    Flush();
                }
                end = m_end;
            }
        }
        *end++ = ']';
        m_end = end;
    }

private:
    static constexpr std::size_t kSize = 1024;
    static constexpr std::size_t kNumberSize = 24;
    // Brackets and the entries of 64 bits with their commas.
    static constexpr std::size_t kVectorSizeMost = kVectorSize * (kNumberSize + 1) + 2;
    static_assert(kVectorSizeMost <= kSize);

    static char* WriteNumber(char* end, long long value) {
        if (value >= 0 && value < 10) {
            *end = static_cast<char>('0' + value);
            return end + 1;
        }
        return std::to_chars(end, end + kNumberSize, value).ptr;
    }

    std::size_t Room() const { return static_cast<std::size_t>(m_buffer + kSize - m_end); }
    void Flush() {
        m_out.append(m_buffer, static_cast<std::size_t>(m_end - m_buffer));
        m_end = m_buffer;
    }

    std::string& m_out;
    char m_buffer[kSize];
    char* m_end = m_buffer;
};

}  // namespace

void AppendCalculationJson(std::string& text, Calculation calculation,
                           const CalculationResult& result, int n, const DimensionVector& dim) {
    JsonPieces out(text);
    out.Text(R"({"command":")");
    out.Text(EntryOf(calculation).name);
    out.Text(R"(","dim":)");
    out.Vector(dim, n);
    const Decomposition& list = result.list;
    switch (result.outcome) {
        case CalculationOutcome::TitsForm:
            // Entries of the calculator have at most seven digits: the form fits 64 bits.
            out.Text(R"(,"tits_form":)");
            out.Number(static_cast<long long>(result.titsForm));
            break;
        case CalculationOutcome::Summands:
            out.Text(R"(,"summands":[)");
            for (int t = 0; t < list.m_vectorCount; ++t) {
                out.Text(t > 0 ? R"(,{"vector":)" : R"({"vector":)");
                out.Vector(list.m_vectors[t], n);
                out.Text(R"(,"multiplicity":)");
                out.Number(list.m_multiplicities[t]);
                out.Text(result.real[t] ? R"(,"real":true})" : R"(,"real":false})");
            }
            out.Char(']');
            break;
        case CalculationOutcome::Simples:
            out.Text(R"(,"simples":[)");
            for (std::size_t t = 0; t < result.simples.size(); ++t) {
                if (t > 0) {
                    out.Char(',');
                }
                out.Vector(result.simples[t], n);
            }
            out.Char(']');
            break;
        case CalculationOutcome::NotPrehomogeneous:
            out.Text(R"(,"verdict":"not prehomogeneous")");
            break;
        case CalculationOutcome::Empty:
            out.Text(R"(,"verdict":"empty","simples":[])");
            break;
        case CalculationOutcome::TooLarge:
        case CalculationOutcome::NoResult:
            out.Text(result.outcome == CalculationOutcome::TooLarge
                         ? R"(,"failure":"too large","message":")"
                         : R"(,"failure":"no result","message":")");
            out.Text(FailureReason(result.outcome));
            out.Char('"');
            break;
    }
    out.Char('}');
}
