#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// JSON text read in place, as --batch reads its lines: values are checked and passed over without
// building a tree, so that a line costs a few instructions a byte, and numbers and strings can be
// quoted exactly as they were written. Accepts what RFC 8259 allows and nothing else (UTF-8 is
// checked in strings; a NUL byte is never JSON).
class JsonText {
public:
    explicit JsonText(std::string_view text) : m_text(text) {}

    // Passes a UTF-8 byte order mark at the start, which JSON readers allow.
    void SkipByteOrderMark();
    void SkipSpace() {
        const std::size_t size = m_text.size();
        std::size_t at = m_at;
        while (at < size && IsSpace(m_text[at])) {
            ++at;
        }
        m_at = at;
    }
    bool AtEnd() const { return m_at == m_text.size(); }
    // Takes `c` when it comes next.
    bool Take(char c) {
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    std::size_t Place() const { return m_at; }
    // Goes back to a place passed before.
    void Return(std::size_t place) { m_at = place; }

    // Checks the value that starts here (a string, number, literal, list or object, nested to any
    // depth) and moves past it; `value` gets its text. False when there is no valid value here.
    bool SkipValue(std::string_view& value);
    // Checks the string that starts here and moves past it; `raw` gets what stands between its
    // quotes, escapes undecoded, and `plain` whether it holds no escape (raw is then its text).
    bool SkipString(std::string_view& raw, bool& plain);
    bool SkipString(std::string_view& raw) {
        bool plain = true;
        return SkipString(raw, plain);
    }
    // Passes the value that starts here in text already checked (by SkipValue), with no checks:
    // a few instructions a byte. `value` gets its text.
    void PassChecked(std::string_view& value);
    // A whole number of one to nine digits without sign starts here, as vertex numbers are
    // written: it is read and passed. False (nothing passed) for any other value.
    bool SmallWholeNumber(std::string_view& text, long long& value) {
        const char* const start = m_text.data() + m_at;
        const char* const end = m_text.data() + m_text.size();
        const char* p = start;
        unsigned long long read = 0;  // wraps around on long runs, which are refused below
        for (unsigned digit = 0; p != end && (digit = static_cast<unsigned char>(*p) - '0') <= 9;
             ++p) {
            read = read * 10 + digit;
        }
        const auto length = p - start;
        if (length == 0 || length > 9 || (*start == '0' && length > 1) ||
            (p != end && (*p == '.' || *p == 'e' || *p == 'E'))) {
            return false;
        }
        text = std::string_view(start, static_cast<std::size_t>(length));
        value = static_cast<long long>(read);
        m_at += static_cast<std::size_t>(length);
        return true;
    }
    // A list of two such numbers written without spaces, "[12,3]" as generated arrows are,
    // starts here: both are read and the list passed. False (nothing passed) for anything else,
    // which the general reading then takes.
    bool TightSmallPair(std::string_view& firstText, long long& first, std::string_view& secondText,
                        long long& second) {
        const char* const start = m_text.data() + m_at;
        const char* const end = m_text.data() + m_text.size();
        const char* p = start;
        // Most often both are one digit: "[3,1]".
        if (end - p >= 5 && p[0] == '[' && p[2] == ',' && p[4] == ']') {
            const unsigned a = static_cast<unsigned char>(p[1]) - '0';
            const unsigned b = static_cast<unsigned char>(p[3]) - '0';
            if (a <= 9 && b <= 9) {
                firstText = std::string_view(p + 1, 1);
                secondText = std::string_view(p + 3, 1);
                first = a;
                second = b;
                m_at += 5;
                return true;
            }
        }
        if (p == end || *p != '[' || !TightSmallNumber(++p, end, ',', firstText, first) ||
            !TightSmallNumber(++p, end, ']', secondText, second)) {
            return false;
        }
        m_at += static_cast<std::size_t>(p + 1 - start);
        return true;
    }
    // Checks the number that starts here and moves past it; `text` gets it as written.
    bool SkipNumber(std::string_view& text) {
        const std::size_t start = m_at;
        if (!SkipNumber()) {
            return false;
        }
        text = m_text.substr(start, m_at - start);
        return true;
    }

private:
    static bool IsSpace(char c) {
        return static_cast<unsigned char>(c) <= ' ' &&
               (c == ' ' || c == '\t' || c == '\n' || c == '\r');
    }
    // Printable ASCII but the quote and the backslash: what strings mostly hold.
    static bool IsPlainStringByte(char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte - 0x20u < 0x60u && byte != '"' && byte != '\\';
    }
    // One to nine digits without a leading zero from `p` on, ended by `after`, which `p` is left
    // at; false otherwise.
    static bool TightSmallNumber(const char*& p, const char* end, char after,
                                 std::string_view& text, long long& value) {
        const char* const start = p;
        unsigned long long read = 0;
        for (unsigned digit = 0; p != end && (digit = static_cast<unsigned char>(*p) - '0') <= 9;
             ++p) {
            read = read * 10 + digit;
        }
        const auto length = p - start;
        if (p == end || *p != after || length == 0 || length > 9 || (*start == '0' && length > 1)) {
            return false;
        }
        text = std::string_view(start, static_cast<std::size_t>(length));
        value = static_cast<long long>(read);
        return true;
    }
    bool SkipScalar();
    bool SkipNumber();
    bool SkipWord(std::string_view word);
    bool SkipEscape();
    bool SkipUtf8();
    bool SkipHex4(unsigned& value);
    // After `{` or `,` in an object: the key, checked, and the colon after it.
    bool SkipKey();

    std::string_view m_text;
    std::size_t m_at = 0;
    std::string m_open;  // the lists ('[') and objects ('{') the value being passed is inside
};

// The text of a checked string's contents (as SkipString gives them), escapes decoded to UTF-8.
std::string DecodeJsonString(std::string_view raw);

// The value of a checked JSON number when it is written as a whole number (no fraction, no
// exponent): exact within 15 digits, beyond them +-10^15 (so that it stays beyond every limit);
// nothing for any other number or value.
std::optional<long long> JsonWholeNumber(std::string_view value);

// Calls item(text) for each item of a checked list, in order, and stops at the first for which it
// returns false; true when every item was taken. False for a value that is no list.
template <class ItemFunction>
bool ForEachJsonItem(std::string_view list, ItemFunction&& item) {
    JsonText json(list);
    if (!json.Take('[')) {
        return false;
    }
    json.SkipSpace();
    if (json.Take(']')) {
        return true;
    }
    do {
        json.SkipSpace();
        std::string_view value;
        json.PassChecked(value);
        if (!item(value)) {
            return false;
        }
        json.SkipSpace();
    } while (json.Take(','));
    return true;
}

// One checked JSON value, read where it stands (the stored form of documents is read this way).
class JsonValue {
public:
    explicit JsonValue(std::string_view text) : m_text(text) {}

    bool IsObject() const { return m_text.front() == '{'; }
    bool IsList() const { return m_text.front() == '['; }
    bool IsNull() const { return m_text == "null"; }
    // A string whose text is exactly `text`.
    bool IsString(std::string_view text) const;
    // The text of a string, escapes decoded; nothing for any other value.
    std::optional<std::string> String() const;
    // A number written without fraction or exponent within 64 bits; nothing otherwise.
    std::optional<long long> Integer() const;

    // The members of an object with the given names, in that order (for a name given twice the
    // last, as JSON readers keep it); nothing for a name missing or a value that is no object.
    template <std::size_t kCount>
    std::array<std::optional<JsonValue>, kCount> Members(
        const std::array<std::string_view, kCount>& names) const {
        std::array<std::optional<JsonValue>, kCount> found;
        ForEachMember([&](std::string_view name, std::string_view value) {
            for (std::size_t k = 0; k < kCount; ++k) {
                if (name == names[k]) {
                    found[k] = JsonValue(value);
                }
            }
        });
        return found;
    }
    std::optional<JsonValue> Member(std::string_view name) const {
        return Members(std::array<std::string_view, 1>{name})[0];
    }

    std::size_t Size() const;  // the number of items of a list
    // Calls item(value) for each item of a list, in order, until it returns false.
    template <class ItemFunction>
    bool ForEachItem(ItemFunction&& item) const {
        return ForEachJsonItem(m_text,
                               [&](std::string_view value) { return item(JsonValue(value)); });
    }

private:
    // Calls member(name, value) for each member of an object, names decoded.
    void ForEachMember(const std::function<void(std::string_view, std::string_view)>& member) const;

    std::string_view m_text;
};
