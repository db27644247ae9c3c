#include "cli/BatchLine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "document/JsonText.h"
#include "document/Messages.h"
#include "document/QuiverFromArrows.h"
#include "engine/Quiver.h"

namespace {

constexpr long long kLargestEntry = 9999999;  // seven digits, as everywhere in the calculator

// The members of a line as written (the last one of a name counts, as in JSON readers).
struct Members {
    std::optional<std::string_view> vertices, arrows, matrix, dim, commands, id;
    std::optional<std::string> firstUnknown;  // the unknown name first in byte order
    std::size_t arrowNotPair = 0;  // the place (from 1) of the first arrow that is no pair, or 0
    // "dim" and "commands" in their common forms are read with the members, into the question;
    // -1 when the last of the name was not in that form (the general reading then takes it).
    int tightDimCount = -1;
    bool tightCommands = false;
};

using Arrow = BatchQuestion::Arrow;

// Any quiver holds fewer arrows: reading more would only cost memory.
constexpr std::size_t kMostArrowsKept = kMaxVertices * kMaxArrowsPerVertex + 1;

bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

bool IsBlank(std::string_view line) {
    for (const char c : line) {
        if (c != ' ' && c != '\t' && c != '\r') {
            return false;  // at once for a line that starts with '{'
        }
    }
    return true;
}

using Member = std::optional<std::string_view> Members::*;

// The member a name stands for, or nullptr for an unknown name.
Member KnownMember(std::string_view name) {
    switch (name.size()) {
        case 2:
            return name == "id" ? &Members::id : nullptr;
        case 3:
            return name == "dim" ? &Members::dim : nullptr;
        case 6:
            return name == "arrows" ? &Members::arrows
                                    : (name == "matrix" ? &Members::matrix : nullptr);
        case 8:
            return name == "vertices" ? &Members::vertices
                                      : (name == "commands" ? &Members::commands : nullptr);
        default:
            return nullptr;
    }
}

// A known name written plainly in quotes at the start of `text`, as most keys are: its length
// with the quotes, or 0 for anything else (which SkipString then reads). Known names are letters
// alone, at most 8, so the closing quote is among the next 9 bytes.
std::size_t QuotedKnownName(std::string_view text) {
    if (text.empty() || text[0] != '"') {
        return 0;
    }
    const std::size_t close = text.substr(1, 9).find('"');
    if (close == std::string_view::npos || !KnownMember(text.substr(1, close))) {
        return 0;
    }
    return close + 2;
}

void KeepUnknown(Members& members, std::string_view name) {
    if (!members.firstUnknown || name < *members.firstUnknown) {
        members.firstUnknown = std::string(name);
    }
}

// The common "dim", entries of one to seven digits (no leading zero, as JSON has it) between
// commas without spaces, "[1,0,5]", at the start of `text`: read into `dim`, its count in
// `count`. Returns the length of the list, or 0 (nothing read) for any other form.
std::size_t ReadTightDimension(std::string_view text, DimensionVector& dim, int& count) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    if (p == end || *p++ != '[') {
        return 0;
    }
    count = 0;
    while (true) {
        const char* const start = p;
        int value = 0;
        for (unsigned digit = 0; p != end && (digit = static_cast<unsigned char>(*p) - '0') <= 9;
             ++p) {
            if (p - start == 7) {
                return 0;  // an eighth digit: the general reading says so
            }
            value = value * 10 + static_cast<int>(digit);
        }
        if (p == start || (*start == '0' && p - start > 1) || p == end || count == kVectorSize) {
            return 0;
        }
        dim[count++] = value;
        if (*p == ']') {
            return static_cast<std::size_t>(p + 1 - begin);
        }
        if (*p++ != ',') {
            return 0;
        }
    }
}

// The common "commands", names of calculations in quotes between commas without spaces,
// "[\"generic\",\"left\"]", at the start of `text`: their calculations go to `commands`.
// Returns the length of the list, or 0 (`commands` then unusable) for any other form or a name
// that is no calculation.
std::size_t ReadTightCommands(std::string_view text, std::vector<Calculation>& commands) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    if (p == end || *p++ != '[') {
        return 0;
    }
    commands.clear();
    while (true) {
        if (p == end || *p++ != '"') {
            return 0;
        }
        const char* const start = p;
        while (p != end && *p >= 'a' && *p <= 'z') {
            ++p;
        }
        if (p == end || *p != '"') {
            return 0;
        }
        const CalculationEntry* const entry =
            FindCalculation(std::string_view(start, static_cast<std::size_t>(p - start)));
        if (!entry || ++p == end) {
            return 0;
        }
        commands.push_back(entry->calculation);
        if (*p == ']') {
            return static_cast<std::size_t>(p + 1 - begin);
        }
        if (*p++ != ',') {
            return 0;
        }
    }
}

// Reads a list of arrows, each written [tail, head] with whole numbers, from the place of `json`
// on, checking its syntax as it goes (the common form of "arrows", read in one pass).
class ArrowWalk {
public:
    explicit ArrowWalk(JsonText& json) : m_json(json) {
        m_list = m_json.Take('[');
        m_json.SkipSpace();
        m_done = !m_list || m_json.Take(']');
    }

    // False when the value is no list.
    bool IsList() const { return m_list; }

    bool Done() const { return m_done; }

    // Reads the next arrow, its ends as written and as numbers; false when it is no such pair.
    bool Next(std::string_view& tailText, std::string_view& headText, long long& tail,
              long long& head) {
        m_json.SkipSpace();
        if (!m_json.TightSmallPair(tailText, tail, headText, head) &&
            (!m_json.Take('[') || !End(tailText, tail) || !m_json.Take(',') ||
             !End(headText, head) || !m_json.Take(']'))) {
            return false;
        }
        m_json.SkipSpace();
        m_done = !m_json.Take(',');
        return true;
    }

private:
    bool End(std::string_view& text, long long& value) {
        m_json.SkipSpace();
        if (m_json.SmallWholeNumber(text, value)) {
            m_json.SkipSpace();
            return true;
        }
        if (!m_json.SkipNumber(text)) {
            return false;
        }
        m_json.SkipSpace();
        const std::optional<long long> whole = JsonWholeNumber(text);
        value = whole.value_or(0);
        return whole.has_value();
    }

    JsonText& m_json;
    bool m_list = false;
    bool m_done = false;
};

// The run of arrows at `place` written "[3,1]," (one digit each, a comma after), as generated
// lists are: appended to `arrows` (up to kMostArrowsKept) in one tight loop, `place` moved past
// them. Returns their number.
std::size_t ReadTightRun(std::string_view line, std::size_t& place, std::vector<Arrow>& arrows) {
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    const char* p = begin + place;
    std::size_t read = 0;
    const std::size_t room = kMostArrowsKept - std::min(arrows.size(), kMostArrowsKept);
    // Eight bytes at a time, "[3,1],[2" read as one word: the brackets and commas are checked in
    // one comparison.
    constexpr auto kByte = [](char c, int place) {
        return std::uint64_t{static_cast<unsigned char>(c)} << (8 * place);
    };
    constexpr std::uint64_t kMarks = 0xFFFF00FF00FF;  // bytes 0, 2, 4 and 5
    constexpr std::uint64_t kForm = kByte('[', 0) | kByte(',', 2) | kByte(']', 4) | kByte(',', 5);
    while (std::endian::native == std::endian::little && end - p >= 8 && read < room) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, sizeof word);
        const unsigned tail = static_cast<unsigned>(word >> 8 & 0xFF) - '0';
        const unsigned head = static_cast<unsigned>(word >> 24 & 0xFF) - '0';
        if ((word & kMarks) != kForm || tail > 9 || head > 9) {
            break;
        }
        arrows.push_back({tail, head, std::string_view(p + 1, 1), std::string_view(p + 3, 1)});
        p += 6;
        ++read;
    }
    place = static_cast<std::size_t>(p - begin);
    return read;
}

// Reads the value of "arrows" into `arrows` (up to kMostArrowsKept) and passes it. When an item
// is no [tail, head] pair, the value is only checked as JSON, and `notPair` gets its place.
bool ReadArrows(JsonText& json, std::vector<Arrow>& arrows, std::size_t& notPair,
                std::string_view& value, std::string_view line) {
    const std::size_t start = json.Place();
    arrows.clear();
    notPair = 0;
    ArrowWalk walk(json);
    Arrow arrow;
    std::size_t count = 0;
    while (walk.IsList() && !walk.Done()) {
        std::size_t place = json.Place();
        if (const std::size_t run = ReadTightRun(line, place, arrows); run > 0) {
            count += run;
            json.Return(place);  // after a comma: more to come
            continue;
        }
        ++count;
        if (!walk.Next(arrow.tailText, arrow.headText, arrow.tail, arrow.head)) {
            notPair = count;
            break;
        }
        if (arrows.size() < kMostArrowsKept) {
            arrows.push_back(arrow);
        }
    }
    if (walk.IsList() && walk.Done() && notPair == 0 && json.Take(']')) {
        value = line.substr(start, json.Place() - start);
        return true;
    }
    json.Return(start);
    return json.SkipValue(value);
}

// The whole line checked as one JSON object, its members' values kept as text.
bool ReadMembers(std::string_view line, Members& members, BatchQuestion& question) {
    JsonText json(line);
    json.SkipByteOrderMark();
    json.SkipSpace();
    if (!json.Take('{')) {
        return false;
    }
    json.SkipSpace();
    if (!json.Take('}')) {
        do {
            std::string_view raw, value;
            bool plain = true;
            json.SkipSpace();
            if (const std::size_t known = QuotedKnownName(line.substr(json.Place())); known > 0) {
                raw = line.substr(json.Place() + 1, known - 2);
                json.Return(json.Place() + known);
            } else if (!json.SkipString(raw, plain)) {
                return false;
            }
            const std::string decoded = plain ? std::string() : DecodeJsonString(raw);
            const std::string_view key = plain ? raw : decoded;
            json.SkipSpace();
            if (!json.Take(':')) {
                return false;
            }
            json.SkipSpace();
            const Member member = KnownMember(key);
            const std::size_t place = json.Place();
            std::size_t tight = 0;
            if (member == &Members::dim) {
                tight = ReadTightDimension(line.substr(place), question.dim, members.tightDimCount);
                members.tightDimCount = tight > 0 ? members.tightDimCount : -1;
            } else if (member == &Members::commands) {
                tight = ReadTightCommands(line.substr(place), question.commands);
                members.tightCommands = tight > 0;
            } else if (member == &Members::vertices) {
                std::string_view digits;
                long long number = 0;
                tight = json.SmallWholeNumber(digits, number) ? digits.size() : 0;
            }
            if (tight > 0) {
                value = line.substr(place, tight);
                json.Return(place + tight);
            } else if (member == &Members::arrows
                           ? !ReadArrows(json, question.arrows, members.arrowNotPair, value, line)
                           : !json.SkipValue(value)) {
                return false;
            }
            if (member) {
                members.*member = value;
            } else {
                KeepUnknown(members, key);
            }
            json.SkipSpace();
        } while (json.Take(','));
        if (!json.Take('}')) {
            return false;
        }
    }
    json.SkipSpace();
    return json.AtEnd();
}

bool IsList(std::string_view value) {
    return value.front() == '[';
}

std::size_t ItemCount(std::string_view list) {
    std::size_t count = 0;
    ForEachJsonItem(list, [&](std::string_view) {
        ++count;
        return true;
    });
    return count;
}

// "arrows" written as the calculator's --arrows takes them, "1>2*3, 2>3", read by the one
// reader of such lists once the number of vertices is known.
bool ReadTypedArrows(const Members& members, long long n, Quiver& quiver, std::string& error) {
    if (!AddVertices(n, quiver, error, *members.vertices)) {
        return false;
    }
    std::string_view raw;
    JsonText json(*members.arrows);
    json.SkipString(raw);
    ArrowList arrows;
    if (!ParseArrows(DecodeJsonString(raw), static_cast<int>(n), arrows, error)) {
        return Fail(error, "\"arrows\": " + error);
    }
    ArrowAdder adder(quiver, n);
    for (const auto& [tail, head] : arrows) {
        if (!adder.Add(tail, head, error)) {
            return false;  // the line's quiver is dropped
        }
    }
    adder.Finish();
    return true;
}

bool ReadArrowList(const Members& members, const std::vector<Arrow>& arrows, long long n,
                   Quiver& quiver, std::string& error) {
    if (members.arrows->front() == '"') {
        return ReadTypedArrows(members, n, quiver, error);
    }
    if (!IsList(*members.arrows)) {
        return Fail(error,
                    "\"arrows\" must be a list of [tail, head] pairs or a text such as "
                    "\"1>2*3, 2>3\"");
    }
    // Every arrow's form first, then the store's checks arrow by arrow.
    if (members.arrowNotPair > 0) {
        // Named by its place, not quoted: a quoted value could be nested without end.
        return Fail(error, "\"arrows\" must be a list of [tail, head] pairs; arrow " +
                               std::to_string(members.arrowNotPair) + " is not one");
    }
    if (!AddVertices(n, quiver, error, *members.vertices)) {
        return false;
    }
    ArrowAdder adder(quiver, n);
    for (const Arrow& arrow : arrows) {
        if (!adder.Add(arrow.tail, arrow.head, error, arrow.tailText, arrow.headText)) {
            return false;  // the line's quiver is dropped
        }
    }
    adder.Finish();
    return true;
}

bool ReadMatrix(std::string_view value, Quiver& quiver, std::string& error) {
    const char* const kForm = "\"matrix\" must be a list of rows of whole numbers";
    if (!IsList(value)) {
        return Fail(error, kForm);
    }
    const std::size_t n = ItemCount(value);
    if (n > static_cast<std::size_t>(kMaxVertices)) {
        return Fail(error, Messages::VertexCountOutOfRange(static_cast<long long>(n)));
    }
    // The form of every entry first, then the rows' lengths: a long row is never stored.
    std::size_t notSquare = n;
    std::size_t notSquareLength = 0;
    std::size_t row = 0;
    const bool whole = ForEachJsonItem(value, [&](std::string_view entries) {
        std::size_t length = 0;
        const bool rowWhole =
            IsList(entries) && ForEachJsonItem(entries, [&](std::string_view entry) {
                ++length;
                return JsonWholeNumber(entry).has_value();
            });
        if (rowWhole && length != n && notSquare == n) {
            notSquare = row;
            notSquareLength = length;
        }
        ++row;
        return rowWhole;
    });
    if (!whole) {
        return Fail(error, kForm);
    }
    if (notSquare < n) {
        return Fail(error, Messages::MatrixNotSquare(notSquare, notSquareLength, n));
    }
    std::vector<std::vector<long long>> rows;
    ForEachJsonItem(value, [&](std::string_view entries) {
        rows.emplace_back();
        return ForEachJsonItem(entries, [&](std::string_view entry) {
            rows.back().push_back(*JsonWholeNumber(entry));
            return true;
        });
    });
    ArrowList arrows;
    return ArrowsOfMatrix(rows, arrows, error) &&
           BuildQuiver(static_cast<long long>(n), arrows, quiver, error);
}

bool ReadQuiver(const Members& members, const std::vector<Arrow>& arrows, Quiver& quiver,
                std::string& error) {
    if (members.matrix) {
        if (members.vertices || members.arrows) {
            return Fail(error, "\"matrix\" takes the place of \"vertices\" and \"arrows\"");
        }
        return ReadMatrix(*members.matrix, quiver, error);
    }
    if (!members.vertices) {
        return Fail(error, "\"vertices\" (or \"matrix\") is missing");
    }
    const std::optional<long long> n = JsonWholeNumber(*members.vertices);
    if (!n) {
        return Fail(error, "\"vertices\" must be a whole number");
    }
    if (!members.arrows) {
        return AddVertices(*n, quiver, error, *members.vertices);
    }
    return ReadArrowList(members, arrows, *n, quiver, error);
}

bool ReadDimension(const Members& members, int n, DimensionVector& dim, std::string& error) {
    if (!members.dim) {
        return Fail(error, "\"dim\" is missing");
    }
    if (members.tightDimCount == n) {
        std::fill(dim.begin() + n, dim.end(), 0);
        return true;
    }
    if (!IsList(*members.dim)) {
        return Fail(error, "\"dim\" must be a list of whole numbers");
    }
    const std::size_t count = ItemCount(*members.dim);
    if (count != static_cast<std::size_t>(n)) {
        return Fail(error, Messages::DimensionCountMismatch(count, n));
    }
    dim.fill(0);
    std::size_t i = 0;
    return ForEachJsonItem(*members.dim, [&](std::string_view text) {
        const std::optional<long long> entry = JsonWholeNumber(text);
        if (!entry) {
            return Fail(error, Messages::DimensionEntryNotWhole(i));
        }
        if (*entry < 0) {
            return Fail(error, Messages::DimensionEntryNegative(i));
        }
        if (*entry > kLargestEntry) {
            return Fail(error, Messages::DimensionEntryTooLong(i));
        }
        dim[i++] = static_cast<int>(*entry);
        return true;
    });
}

bool ReadCommands(const Members& members, std::vector<Calculation>& commands, std::string& error) {
    const char* const kForm = "\"commands\" must be a list of calculations, such as [\"generic\"]";
    if (!members.commands) {
        return Fail(error, "\"commands\" is missing");
    }
    if (members.tightCommands) {
        return true;
    }
    if (!IsList(*members.commands) || ItemCount(*members.commands) == 0) {
        return Fail(error, kForm);
    }
    commands.clear();
    return ForEachJsonItem(*members.commands, [&](std::string_view name) {
        std::string_view raw;
        JsonText json(name);
        if (!json.SkipString(raw)) {
            return Fail(error, kForm);
        }
        const bool plain = raw.find('\\') == std::string_view::npos;
        const std::string decoded = plain ? std::string() : DecodeJsonString(raw);
        const CalculationEntry* entry = FindCalculation(plain ? raw : decoded);
        if (!entry) {
            return Fail(error, Messages::UnknownCalculation(plain ? std::string(raw) : decoded));
        }
        commands.push_back(entry->calculation);
        return true;
    });
}

}  // namespace

BatchLineKind ReadBatchLine(std::string_view line, Quiver& quiver, BatchQuestion& question,
                            std::string& error) {
    question.id = {};
    if (IsBlank(line)) {
        return BatchLineKind::Blank;
    }
    Members members;
    if (!ReadMembers(line, members, question)) {
        error = "the line is not a JSON object";
        return BatchLineKind::Bad;
    }
    if (members.id) {
        // Only a plain value is copied: a list or object could be nested without end.
        if (members.id->front() == '[' || members.id->front() == '{') {
            error = "\"id\" must be a string, a number, true, false or null";
            return BatchLineKind::Bad;
        }
        question.id = *members.id;
    }
    if (members.firstUnknown) {
        error = "unknown member \"" + *members.firstUnknown + "\"";
        return BatchLineKind::Bad;
    }
    quiver.Clear();
    if (!ReadQuiver(members, question.arrows, quiver, error) ||
        !ReadDimension(members, quiver.m_vertexCount, question.dim, error) ||
        !ReadCommands(members, question.commands, error)) {
        return BatchLineKind::Bad;
    }
    return BatchLineKind::Question;
}
