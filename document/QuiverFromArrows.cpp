#include "document/QuiverFromArrows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "document/CircleLayout.h"
#include "document/CvorlanDoc.h"
#include "document/Messages.h"
#include "document/NumberText.h"
#include "engine/Quiver.h"

namespace {

bool CheckVertexCount(long long vertices, std::string_view written, std::string& error) {
    if (vertices < 1 || vertices > kMaxVertices) {
        error = written.empty() ? Messages::VertexCountOutOfRange(vertices)
                                : Messages::VertexCountOutOfRange(written);
        return false;
    }
    return true;
}

bool AddArrows(long long vertices, const ArrowList& arrows, Quiver& quiver, std::string& error) {
    ArrowAdder adder(quiver, vertices);
    for (const auto& [tail, head] : arrows) {
        if (!adder.AddParallel(tail, head) && !adder.Add(tail, head, error)) {
            adder.Finish();
            return false;
        }
    }
    adder.Finish();
    return true;
}

// One part of a typed arrow list: TAIL>HEAD, or TAIL>HEAD*COUNT for COUNT parallel arrows.
struct TypedArrow {
    long long tail = 0, head = 0, count = 1;
};

// Runs of more digits than this are numbers far beyond every limit: they are read as
// kBeyondLimits, so that they never overflow and are refused as out of range.
constexpr std::ptrdiff_t kMostDigits = 12;
constexpr long long kBeyondLimits = 1000000000000;

// Reads the run of digits at `p` and moves past it; false when there is none.
bool ReadDigits(const char*& p, const char* end, long long& value) {
    const char* const start = p;
    unsigned long long read = 0;  // wraps around on long runs, which are replaced below
    for (unsigned digit = 0; p != end && (digit = static_cast<unsigned char>(*p) - '0') <= 9; ++p) {
        read = read * 10 + digit;
    }
    value = p - start > kMostDigits ? kBeyondLimits : static_cast<long long>(read);
    return p != start;
}

void SkipBlanks(const char*& p, const char* end) {
    while (p != end && (*p == ' ' || *p == '\t')) {
        ++p;
    }
}

// Reads the part of an arrow list that starts at `p`, up to the comma after it (left at `p`) or
// the end of the text. Nothing when the part is no such arrow. Blanks are looked for only where
// the expected character is missing, since typed and generated lists seldom have any.
std::optional<TypedArrow> ReadTypedArrow(const char*& p, const char* end) {
    TypedArrow arrow;
    SkipBlanks(p, end);
    if (!ReadDigits(p, end, arrow.tail)) {
        return std::nullopt;
    }
    if (p != end && *p != '>') {
        SkipBlanks(p, end);
    }
    if (p == end || *p != '>') {
        return std::nullopt;
    }
    ++p;
    SkipBlanks(p, end);
    if (!ReadDigits(p, end, arrow.head)) {
        return std::nullopt;
    }
    if (p == end || *p == ',') {
        return arrow;
    }
    SkipBlanks(p, end);
    if (p != end && *p == '*') {
        ++p;
        SkipBlanks(p, end);
        if (!ReadDigits(p, end, arrow.count)) {
            return std::nullopt;
        }
        SkipBlanks(p, end);
    }
    if (p != end && *p != ',') {
        return std::nullopt;
    }
    return arrow;
}

// The common part, TAIL>HEAD of one or two digits each (as vertex numbers are) with no blanks and
// no count, ended by a comma or the end of the text (left at `p`): read in one tight step, digit
// by digit with the character after each checked once. Returns tail + 256 * head, or -1, with
// `p` where it was, for anything else, which ReadTypedArrow then reads.
inline int ReadPlainArrow(const char*& p, const char* end) {
    const auto digit = [](char c) {
        return static_cast<unsigned>(static_cast<unsigned char>(c) - '0');
    };
    const char* q = p;
    unsigned t = 0;
    unsigned h = 0;
    unsigned d = 0;
    if (end - q >= 6) {
        // Room for the longest part, "12>34,", ahead: no look at the end on the way.
        if ((t = digit(q[0])) > 9) {
            return -1;
        }
        if ((d = digit(q[1])) <= 9) {
            t = t * 10 + d;
            ++q;
        }
        if (q[1] != '>' || (h = digit(q[2])) > 9) {
            return -1;
        }
        if ((d = digit(q[3])) <= 9) {
            h = h * 10 + d;
            ++q;
        }
        if (q[3] != ',') {
            return -1;
        }
        p = q + 3;
        return static_cast<int>(t + 256 * h);
    }
    if (q == end || (t = digit(*q)) > 9 || ++q == end) {
        return -1;
    }
    if ((d = digit(*q)) <= 9) {
        t = t * 10 + d;
        if (++q == end) {
            return -1;
        }
    }
    if (*q != '>' || ++q == end || (h = digit(*q)) > 9) {
        return -1;
    }
    if (++q != end && (d = digit(*q)) <= 9) {
        h = h * 10 + d;
        ++q;
    }
    if (q != end && *q != ',') {
        return -1;
    }
    p = q;
    return static_cast<int>(t + 256 * h);
}

}  // namespace

bool ParseArrows(std::string_view text, int vertices, ArrowList& arrows, std::string& error) {
    if (Trim(text).empty()) {
        return true;
    }
    std::vector<long long> out(static_cast<std::size_t>(std::max(vertices, 0)));  // per tail
    long long* const listedOf = out.data();
    bool full = false;
    arrows.reserve(arrows.size() + text.size() / 4 + 1);  // "1>2," is the shortest arrow
    // One pass over the text; a part is cut out and trimmed only to quote it in a message.
    const char* const end = text.data() + text.size();
    const auto limit = static_cast<unsigned>(std::max(vertices, 0));
    for (const char* p = text.data();; ++p) {
        const std::size_t start = static_cast<std::size_t>(p - text.data());
        const int plain = ReadPlainArrow(p, end);
        const int tail = plain & 255;
        const int head = plain >> 8;
        if (plain >= 0 && static_cast<unsigned>(tail - 1) < limit &&
            static_cast<unsigned>(head - 1) < limit) {
            if (!full) {
                arrows.emplace_back(tail, head);
                full = ++listedOf[tail - 1] > kMaxArrowsPerVertex;
            }
            if (p == end) {
                return true;
            }
            continue;
        }
        // The reader's own place, so that the plain step's stays in a register.
        const char* at = text.data() + start;
        const std::optional<TypedArrow> arrow = ReadTypedArrow(at, end);
        p = at;
        if (!arrow) {
            const std::size_t partEnd = text.find(',', start);
            error = Messages::ArrowTextNotAnArrow(Trim(text.substr(start, partEnd - start)));
            return false;
        }
        if (arrow->tail < 1 || arrow->tail > vertices || arrow->head < 1 ||
            arrow->head > vertices) {
            const auto length = static_cast<std::size_t>(p - text.data()) - start;
            error = Messages::ArrowTextOutsideVertices(Trim(text.substr(start, length)), vertices);
            return false;
        }
        long long& listed = out[arrow->tail - 1];
        for (long long k = 0; k < arrow->count && !full; ++k) {
            arrows.emplace_back(arrow->tail, arrow->head);
            full = ++listed > kMaxArrowsPerVertex;
        }
        if (p == end) {
            return true;
        }
    }
}

namespace {

// Built only for a message, never on the way of an arrow that is taken.
[[gnu::noinline]] std::string ArrowName(long long tail, long long head, std::string_view tailText,
                                        std::string_view headText) {
    return (tailText.empty() ? std::to_string(tail) : std::string(tailText)) + ">" +
           (headText.empty() ? std::to_string(head) : std::string(headText));
}

}  // namespace

ArrowAdder::ArrowAdder(Quiver& quiver, long long vertices)
    : m_quiver(quiver), m_vertices(vertices) {
    for (int v = 0; v < vertices; ++v) {
        m_reach[v] = std::uint32_t{1} << v;
        m_above[v] = std::uint32_t{1} << v;
    }
    int place = 0;
    for (const IndexNode* node = quiver.m_vertexList.get(); node; node = node->m_next.get()) {
        m_place[node->m_index] = place++;
    }
}

bool ArrowAdder::Join(int t, int h) {
    // Refused when the tail can be reached from the head (a loop too).
    const std::uint32_t fromHead = m_reach[h];
    if (fromHead >> t & 1) {
        return false;
    }
    // Every vertex that reaches the tail now reaches what the head does, and the other way
    // round; nothing changes when the tail reached the head already.
    if ((m_reach[t] >> h & 1) == 0) {
        const std::uint32_t toTail = m_above[t];
        for (std::uint32_t rest = toTail; rest != 0; rest &= rest - 1) {
            m_reach[std::countr_zero(rest)] |= fromHead;
        }
        for (std::uint32_t rest = fromHead; rest != 0; rest &= rest - 1) {
            m_above[std::countr_zero(rest)] |= toTail;
        }
    }
    m_stored[t] |= std::uint32_t{1} << h;
    m_reorder = m_reorder || m_place[h] > m_place[t];
    return true;
}

bool ArrowAdder::Refuse(Refusal refusal, long long tail, long long head, std::string& error,
                        std::string_view tailText, std::string_view headText) const {
    const std::string name = ArrowName(tail, head, tailText, headText);
    switch (refusal) {
        case Refusal::OutsideVertices:
            error = Messages::ArrowOutsideVertices(name, static_cast<int>(m_vertices));
            break;
        case Refusal::RowFull:
            error = Messages::ArrowBeyondRowLimit(name, tail);
            break;
        case Refusal::Cycle:
            error = "arrow " + name + ": " + Messages::kOrientedCycles;
            break;
    }
    return false;
}

void ArrowAdder::Finish() {
    if (m_reorder && m_quiver.m_vertexList) {
        m_quiver.SetSinksFirstOrder(m_stored);  // the arrows hold no cycle
    }
}

bool AddVertices(long long vertices, Quiver& quiver, std::string& error, std::string_view written) {
    if (!CheckVertexCount(vertices, written, error)) {
        return false;
    }
    for (long long i = 0; i < vertices; ++i) {
        quiver.AddVertex();
    }
    return true;
}

bool BuildQuiver(long long vertices, const ArrowList& arrows, Quiver& quiver, std::string& error) {
    return AddVertices(vertices, quiver, error) && AddArrows(vertices, arrows, quiver, error);
}

bool BuildDocument(long long vertices, const ArrowList& arrows, CvorlanDoc& doc,
                   std::string& error) {
    if (!CheckVertexCount(vertices, {}, error)) {
        return false;
    }
    const int n = static_cast<int>(vertices);
    for (int i = 0; i < n; ++i) {
        const auto [x, y] = CirclePosition(i, n);
        doc.AddVertexAt(x, y);
    }
    return AddArrows(vertices, arrows, *doc.m_quiver, error);
}

bool ArrowsOfMatrix(const std::vector<std::vector<long long>>& matrix, ArrowList& arrows,
                    std::string& error) {
    const std::size_t n = matrix.size();
    // Refused before its arrows are listed: a huge matrix would list too many of them.
    if (n > static_cast<std::size_t>(kMaxVertices)) {
        error = Messages::VertexCountOutOfRange(static_cast<long long>(n));
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Every row length is checked before the next loop, which indexes n columns in each row.
        if (matrix[i].size() != n) {
            error = Messages::MatrixNotSquare(i, matrix[i].size(), n);
            return false;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            const long long count = matrix[i][j];
            if (count < 0) {
                error = Messages::MatrixNegativeEntry(i, j);
                return false;
            }
            // One arrow past the limit is enough for the store to refuse with its message.
            for (long long k = 0; k < count && k <= kMaxArrowsPerVertex; ++k) {
                arrows.emplace_back(i + 1, j + 1);
            }
        }
    }
    return true;
}
