// The batch line reader against a slow, obvious reading of the same line through a JSON tree
// (nlohmann's parser, with numbers kept as written), on random lines good and bad.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "cli/BatchLine.h"
#include "document/Messages.h"
#include "document/QuiverFromArrows.h"
#include "engine/Quiver.h"

namespace {

// A JSON value with its numbers as written (integers as their digits) and its objects as maps.
struct Value {
    enum class Kind { Null, Boolean, Number, String, List, Object } kind = Kind::Null;
    std::string text;  // a number as written, a string decoded
    std::vector<Value> items;
    std::map<std::string, Value> members;  // the last of a name counts
};

Value Make(Value::Kind kind, std::string text = "") {
    Value value;
    value.kind = kind;
    value.text = std::move(text);
    return value;
}

class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    Value root;

    bool null() override { return Add(Make(Value::Kind::Null)); }
    bool boolean(bool) override { return Add(Make(Value::Kind::Boolean)); }
    bool number_integer(number_integer_t v) override { return Number(std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Number(std::to_string(v)); }
    bool number_float(number_float_t, const string_t& s) override { return Number(s); }
    bool string(string_t& s) override { return Add(Make(Value::Kind::String, s)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Make(Value::Kind::Object)); }
    bool key(string_t& k) override {
        m_key.back() = k;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Make(Value::Kind::List)); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool Number(const std::string& text) { return Add(Make(Value::Kind::Number, text)); }
    Value* Place(Value value) {
        if (m_open.empty()) {
            root = std::move(value);
            return &root;
        }
        Value& parent = *m_open.back();
        if (parent.kind == Value::Kind::List) {
            parent.items.push_back(std::move(value));
            return &parent.items.back();
        }
        Value& member = parent.members[m_key.back()];
        member = std::move(value);
        return &member;
    }
    bool Add(Value value) {
        Place(std::move(value));
        return true;
    }
    bool Open(Value value) {
        m_open.push_back(Place(std::move(value)));
        m_key.emplace_back();
        return true;
    }
    bool Close() {
        m_open.pop_back();
        m_key.pop_back();
        return true;
    }
    std::vector<Value*> m_open;
    std::vector<std::string> m_key;
};

// A whole number: written without fraction or exponent; beyond 15 digits +-10^15.
std::optional<long long> Whole(const Value* value) {
    if (!value || value->kind != Value::Kind::Number ||
        value->text.find_first_of(".eE") != std::string::npos) {
        return std::nullopt;
    }
    const bool negative = value->text[0] == '-';
    const std::string digits = value->text.substr(negative ? 1 : 0);
    const long long magnitude =
        digits.size() > 15 ? 1000000000000000 : std::min(std::stoll(digits), 1000000000000000LL);
    return negative ? -magnitude : magnitude;
}

struct Reading {
    BatchLineKind kind = BatchLineKind::Blank;
    std::string error;
    std::optional<nlohmann::json> id;
    DimensionVector dim{};
    std::vector<Calculation> commands;
};

bool Fail(Reading& r, std::string message) {
    r.kind = BatchLineKind::Bad;
    r.error = std::move(message);
    return false;
}

const Value* Member(const Value& object, const char* name) {
    const auto it = object.members.find(name);
    return it == object.members.end() ? nullptr : &it->second;
}

bool ReadQuiver(const Value& line, Quiver& quiver, Reading& r) {
    const Value* vertices = Member(line, "vertices");
    const Value* arrows = Member(line, "arrows");
    const Value* matrix = Member(line, "matrix");
    std::string error;
    if (matrix) {
        if (vertices || arrows) {
            return Fail(r, "\"matrix\" takes the place of \"vertices\" and \"arrows\"");
        }
        const std::string form = "\"matrix\" must be a list of rows of whole numbers";
        if (matrix->kind != Value::Kind::List) {
            return Fail(r, form);
        }
        if (matrix->items.size() > 30) {
            return Fail(
                r, Messages::VertexCountOutOfRange(static_cast<long long>(matrix->items.size())));
        }
        std::vector<std::vector<long long>> rows;
        for (const Value& row : matrix->items) {
            if (row.kind != Value::Kind::List) {
                return Fail(r, form);
            }
            rows.emplace_back();
            for (const Value& entry : row.items) {
                if (!Whole(&entry)) {
                    return Fail(r, form);
                }
                rows.back().push_back(*Whole(&entry));
            }
        }
        ArrowList list;
        if (!ArrowsOfMatrix(rows, list, error) ||
            !BuildQuiver(static_cast<long long>(rows.size()), list, quiver, error)) {
            return Fail(r, error);
        }
        return true;
    }
    if (!vertices) {
        return Fail(r, "\"vertices\" (or \"matrix\") is missing");
    }
    const auto n = Whole(vertices);
    if (!n) {
        return Fail(r, "\"vertices\" must be a whole number");
    }
    if (arrows && arrows->kind == Value::Kind::String) {
        ArrowList list;
        if (!AddVertices(*n, quiver, error, vertices->text)) {
            return Fail(r, error);
        }
        if (!ParseArrows(arrows->text, static_cast<int>(*n), list, error)) {
            return Fail(r, "\"arrows\": " + error);
        }
        ArrowAdder adder(quiver, *n);
        for (const auto& [tail, head] : list) {
            if (!adder.Add(tail, head, error)) {
                return Fail(r, error);
            }
        }
        adder.Finish();
        return true;
    }
    if (arrows) {
        if (arrows->kind != Value::Kind::List) {
            return Fail(r,
                        "\"arrows\" must be a list of [tail, head] pairs or a text such as "
                        "\"1>2*3, 2>3\"");
        }
        for (std::size_t k = 0; k < arrows->items.size(); ++k) {
            const Value& arrow = arrows->items[k];
            if (arrow.kind != Value::Kind::List || arrow.items.size() != 2 ||
                !Whole(&arrow.items[0]) || !Whole(&arrow.items[1])) {
                return Fail(r, "\"arrows\" must be a list of [tail, head] pairs; arrow " +
                                   std::to_string(k + 1) + " is not one");
            }
        }
    }
    if (!AddVertices(*n, quiver, error, vertices->text)) {
        return Fail(r, error);
    }
    ArrowAdder adder(quiver, *n);
    for (const Value& arrow : arrows ? arrows->items : std::vector<Value>{}) {
        if (!adder.Add(*Whole(&arrow.items[0]), *Whole(&arrow.items[1]), error, arrow.items[0].text,
                       arrow.items[1].text)) {
            return Fail(r, error);
        }
    }
    adder.Finish();
    return true;
}

bool ReadRest(const Value& line, int n, Reading& r) {
    const Value* dim = Member(line, "dim");
    if (!dim) {
        return Fail(r, "\"dim\" is missing");
    }
    if (dim->kind != Value::Kind::List) {
        return Fail(r, "\"dim\" must be a list of whole numbers");
    }
    if (dim->items.size() != static_cast<std::size_t>(n)) {
        return Fail(r, Messages::DimensionCountMismatch(dim->items.size(), n));
    }
    for (std::size_t i = 0; i < dim->items.size(); ++i) {
        const auto entry = Whole(&dim->items[i]);
        if (!entry) {
            return Fail(r, Messages::DimensionEntryNotWhole(i));
        }
        if (*entry < 0) {
            return Fail(r, Messages::DimensionEntryNegative(i));
        }
        if (*entry > 9999999) {
            return Fail(r, Messages::DimensionEntryTooLong(i));
        }
        r.dim[i] = static_cast<int>(*entry);
    }
    const Value* commands = Member(line, "commands");
    const std::string form = "\"commands\" must be a list of calculations, such as [\"generic\"]";
    if (!commands) {
        return Fail(r, "\"commands\" is missing");
    }
    if (commands->kind != Value::Kind::List || commands->items.empty()) {
        return Fail(r, form);
    }
    for (const Value& name : commands->items) {
        if (name.kind != Value::Kind::String) {
            return Fail(r, form);
        }
        const CalculationEntry* entry = FindCalculation(name.text);
        if (!entry) {
            return Fail(r, Messages::UnknownCalculation(name.text));
        }
        r.commands.push_back(entry->calculation);
    }
    return true;
}

Reading ReferenceReading(const std::string& line, Quiver& quiver) {
    Reading r;
    if (line.find_first_not_of(" \t\r") == std::string::npos) {
        return r;
    }
    TreeBuilder tree;
    if (line.find('\0') != std::string::npos || !nlohmann::json::sax_parse(line, &tree) ||
        tree.root.kind != Value::Kind::Object) {
        Fail(r, "the line is not a JSON object");
        return r;
    }
    const Value& root = tree.root;
    if (const Value* id = Member(root, "id")) {
        if (id->kind == Value::Kind::List || id->kind == Value::Kind::Object) {
            Fail(r, "\"id\" must be a string, a number, true, false or null");
            return r;
        }
    }
    for (const auto& [name, value] : root.members) {
        if (name != "vertices" && name != "arrows" && name != "matrix" && name != "dim" &&
            name != "commands" && name != "id") {
            Fail(r, "unknown member \"" + name + "\"");
            return r;
        }
    }
    quiver.Clear();
    r.kind = BatchLineKind::Question;
    if (ReadQuiver(root, quiver, r)) {
        ReadRest(root, quiver.m_vertexCount, r);
    }
    return r;
}

// Random lines: mostly questions in every form the reader takes, then broken in small ways.
class LineMaker {
public:
    explicit LineMaker(unsigned seed) : m_random(seed) {}

    std::string Line() {
        std::string line = Object();
        switch (Pick(12)) {
            case 0:  // cut short
                line.resize(Pick(line.size() + 1));
                break;
            case 1:  // one byte changed
                if (!line.empty()) {
                    line[Pick(line.size())] = "{}[],:\"\\ 0-1e.x\x01\xff\xc3"[Pick(18)];
                }
                break;
            case 2:  // one byte put in
                line.insert(Pick(line.size() + 1), 1, "{}[],:\" \t0\0\xe9"[Pick(12)]);
                break;
            default:
                break;
        }
        return line;
    }

private:
    std::size_t Pick(std::size_t n) { return n == 0 ? 0 : m_random() % n; }
    std::string Space() { return std::string(Pick(3) == 0 ? Pick(3) : 0, " \t"[Pick(2)]); }

    std::string Number() {
        static const char* const kNumbers[] = {"0",
                                               "1",
                                               "2",
                                               "3",
                                               "5",
                                               "7",
                                               "30",
                                               "31",
                                               "-1",
                                               "12",
                                               "1.0",
                                               "1e2",
                                               "-0.5",
                                               "300",
                                               "301",
                                               "9999999",
                                               "10000000",
                                               "99999999999999999999",
                                               "-99999999999999999999",
                                               "9223372036854775808",
                                               "18446744073709551616",
                                               "1E+2"};
        return kNumbers[Pick(std::size(kNumbers))];
    }
    std::string Small(int most) { return std::to_string(1 + Pick(static_cast<std::size_t>(most))); }

    std::string AnyValue(int depth) {
        switch (Pick(depth > 2 ? 5 : 7)) {
            case 0:
                return Number();
            case 1:
                return R"("text \u00e9 \ud83d\ude00")";
            case 2:
                return "true";
            case 3:
                return "null";
            case 4:
                return R"("generic")";
            case 5:
                return "[" + AnyValue(depth + 1) + "," + Space() + AnyValue(depth + 1) + "]";
            default:
                return "{\"a\":" + AnyValue(depth + 1) + "}";
        }
    }

    std::string Arrows(int n) {
        std::string list = "[";
        const std::size_t count = Pick(4) == 0 ? Pick(400) : Pick(12);
        for (std::size_t k = 0; k < count; ++k) {
            list += k ? "," + Space() : "";
            if (Pick(40) == 0) {
                list += AnyValue(1);
            } else {
                const std::string tail = Pick(30) == 0 ? Number() : Small(n);
                const std::string head = Pick(30) == 0 ? Number() : Small(n);
                list += "[" + Space() + tail + "," + Space() + head + Space() + "]";
            }
        }
        return list + "]";
    }

    std::string List(std::size_t count, const std::function<std::string()>& item) {
        std::string list = "[";
        for (std::size_t k = 0; k < count; ++k) {
            list += (k ? "," + Space() : "") + item();
        }
        return list + "]";
    }

    std::string Object() {
        const int n = static_cast<int>(1 + Pick(6));
        std::vector<std::string> members;
        const bool matrix = Pick(4) == 0;
        if (matrix) {
            const std::size_t rows = Pick(10) == 0 ? Pick(40) : static_cast<std::size_t>(n);
            members.push_back(
                R"("matrix":)" + List(rows, [&] {
                    return List(Pick(10) == 0 ? Pick(8) : static_cast<std::size_t>(n),
                                [&] { return Pick(8) == 0 ? Number() : std::to_string(Pick(3)); });
                }));
        }
        if (!matrix || Pick(20) == 0) {
            if (Pick(30) != 0) {
                members.push_back(R"("vertices":)" + Space() +
                                  (Pick(15) == 0 ? AnyValue(0) : std::to_string(n)));
            }
            if (Pick(5) != 0) {
                members.push_back(R"("arrows":)" + (Pick(30) == 0 ? AnyValue(0) : Arrows(n)));
            }
        }
        if (Pick(30) != 0) {
            const std::size_t size = Pick(10) == 0 ? Pick(8) : static_cast<std::size_t>(n);
            members.push_back(R"("dim":)" + List(size, [&] {
                                  return Pick(10) == 0 ? (Pick(2) ? Number() : AnyValue(1))
                                                       : std::to_string(Pick(6));
                              }));
        }
        if (Pick(30) != 0) {
            static const char* const kNames[] = {R"("generic")", R"("tits")",   R"("right")",
                                                 R"("left")",    R"("ss")",     R"("gen\u0065ric")",
                                                 R"("Generic")", R"("tits\n")", "3"};
            members.push_back(R"("commands":)" + List(Pick(8) == 0 ? 0 : 1 + Pick(3), [&] {
                                  return std::string(kNames[Pick(std::size(kNames))]);
                              }));
        }
        if (Pick(3) == 0) {
            members.push_back(R"("id":)" + AnyValue(0));
        }
        if (Pick(15) == 0) {
            static const char* const kOthers[] = {
                R"("colour":1)",         R"("ver\u0074ices":2)",      R"("arr\u006fws":[[1,2]])",
                R"("arrows":[])",        R"("arrows":[[2,1],[1,2]])", R"("arrows":"1>2*3, 2>3")",
                R"("arrows":"1>2*400")", R"("arrows":"2>1,1>2")",     R"("arrows":"1>2,x")",
                R"("arrows":"1>9*2")",   R"("arrows":"1\u003e2")",    R"("arrows":"")"};
            members.push_back(kOthers[Pick(std::size(kOthers))]);
        }
        if (Pick(20) == 0 && !members.empty()) {
            members.push_back(members[Pick(members.size())]);  // a name twice
        }
        std::shuffle(members.begin(), members.end(), m_random);
        std::string line = Pick(40) == 0 ? "\xEF\xBB\xBF{" : "{";
        for (std::size_t k = 0; k < members.size(); ++k) {
            line += (k ? "," : "") + Space() + members[k] + Space();
        }
        return line + "}" + Space();
    }

    std::mt19937 m_random;
};

std::vector<std::vector<int>> Rows(const Quiver& q) {
    std::vector<std::vector<int>> rows;
    for (int i = 0; i < q.m_vertexCount; ++i) {
        const auto heads = q.Heads(i);
        rows.emplace_back(heads.begin(), heads.end());
    }
    return rows;
}

std::vector<int> Order(const Quiver& q) {
    std::vector<int> order;
    for (const IndexNode* node = q.m_vertexList.get(); node; node = node->m_next.get()) {
        order.push_back(node->m_index);
    }
    return order;
}

TEST(BatchLineReader, ReadsEveryLineAsTheTreeReadingDoes) {
    LineMaker maker(26);
    Quiver fast, slow;
    int good = 0, bad = 0;
    for (int k = 0; k < 30000; ++k) {
        const std::string line = maker.Line();
        BatchQuestion question;
        std::string error;
        const BatchLineKind kind = ReadBatchLine(line, fast, question, error);
        const Reading expected = ReferenceReading(line, slow);
        ASSERT_EQ(kind, expected.kind) << line << "\n" << error << "\n" << expected.error;
        if (kind == BatchLineKind::Bad) {
            ++bad;
            ASSERT_EQ(error, expected.error) << line;
            continue;
        }
        if (kind == BatchLineKind::Question) {
            ++good;
            ASSERT_EQ(question.dim, expected.dim) << line;
            ASSERT_EQ(question.commands, expected.commands) << line;
            ASSERT_EQ(Rows(fast), Rows(slow)) << line;
            ASSERT_EQ(Order(fast), Order(slow)) << line;
        }
    }
    // Both kinds are common enough for the comparison to mean something.
    EXPECT_GT(good, 1000);
    EXPECT_GT(bad, 3000);
}

// The id is passed on exactly as written: it reads as the same JSON value as in the tree.
TEST(BatchLineReader, KeepsTheIdAsWritten) {
    LineMaker maker(28);
    Quiver quiver;
    int ids = 0;
    for (int k = 0; k < 5000; ++k) {
        const std::string line = maker.Line();
        BatchQuestion question;
        std::string error;
        ReadBatchLine(line, quiver, question, error);
        if (question.id.empty()) {
            continue;
        }
        ++ids;
        const nlohmann::json tree = nlohmann::json::parse(line);
        EXPECT_EQ(nlohmann::json::parse(question.id), tree["id"]) << line;
        EXPECT_NE(line.find(question.id), std::string::npos);
    }
    EXPECT_GT(ids, 500);
}

}  // namespace
