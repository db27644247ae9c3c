#include "document/JsonText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Appends the code point as UTF-8.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

unsigned HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    return 16;
}

}  // namespace

void JsonText::SkipByteOrderMark() {
    if (m_text.substr(m_at, 3) == "\xEF\xBB\xBF") {
        m_at += 3;
    }
}

bool JsonText::SkipKey() {
    std::string_view key;
    SkipSpace();
    if (!SkipString(key)) {
        return false;
    }
    SkipSpace();
    return Take(':');
}

// Without recursion: the lists and objects opened are kept in m_open, so that any depth costs a
// byte each, not a stack frame.
bool JsonText::SkipValue(std::string_view& value) {
    const std::size_t start = m_at;
    const std::size_t outer = m_open.size();
    while (true) {
        SkipSpace();
        // A value is expected here.
        if (Take('[')) {
            SkipSpace();
            if (!Take(']')) {
                m_open += '[';
                continue;
            }
        } else if (Take('{')) {
            SkipSpace();
            if (!Take('}')) {
                m_open += '{';
                if (!SkipKey()) {
                    m_open.resize(outer);
                    return false;
                }
                continue;
            }
        } else if (!SkipScalar()) {
            m_open.resize(outer);
            return false;
        }
        // A value has ended: close what it ends, or go on to the next item.
        while (true) {
            if (m_open.size() == outer) {
                value = m_text.substr(start, m_at - start);
                return true;
            }
            SkipSpace();
            const bool inList = m_open.back() == '[';
            if (Take(',')) {
                if (!inList && !SkipKey()) {
                    m_open.resize(outer);
                    return false;
                }
                break;
            }
            if (!Take(inList ? ']' : '}')) {
                m_open.resize(outer);
                return false;
            }
            m_open.pop_back();
        }
    }
}

void JsonText::PassChecked(std::string_view& value) {
    const char* const text = m_text.data();
    const std::size_t size = m_text.size();
    const std::size_t start = m_at;
    std::size_t at = m_at;
    const auto passString = [&] {
        for (++at; text[at] != '"'; ++at) {
            at += text[at] == '\\';
        }
        ++at;
    };
    if (text[at] == '"') {
        passString();
    } else if (text[at] != '[' && text[at] != '{') {
        while (at < size && text[at] != ',' && text[at] != ']' && text[at] != '}' &&
               !IsSpace(text[at])) {
            ++at;
        }
    } else {
        for (int depth = 0;;) {
            const char c = text[at];
            if (c == '"') {
                passString();
                continue;
            }
            ++at;
            if (c == '[' || c == '{') {
                ++depth;
            } else if ((c == ']' || c == '}') && --depth == 0) {
                break;
            }
        }
    }
    m_at = at;
    value = m_text.substr(start, at - start);
}

bool JsonText::SkipScalar() {
    if (m_at == m_text.size()) {
        return false;
    }
    std::string_view raw;
    switch (m_text[m_at]) {
        case '"':
            return SkipString(raw);
        case 't':
            return SkipWord("true");
        case 'f':
            return SkipWord("false");
        case 'n':
            return SkipWord("null");
        default:
            return SkipNumber();
    }
}

bool JsonText::SkipWord(std::string_view word) {
    if (m_text.substr(m_at, word.size()) != word) {
        return false;
    }
    m_at += word.size();
    return true;
}

// -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
bool JsonText::SkipNumber() {
    const char* const text = m_text.data();
    const std::size_t size = m_text.size();
    std::size_t at = m_at;
    const auto digits = [&] {
        const std::size_t first = at;
        while (at < size && IsDigit(text[at])) {
            ++at;
        }
        return at > first;
    };
    if (at < size && text[at] == '-') {
        ++at;
    }
    if (at < size && text[at] == '0') {
        ++at;  // no more digits may follow a leading zero
    } else if (!digits()) {
        return false;
    }
    bool whole = true;
    if (at < size && text[at] == '.') {
        ++at;
        whole = false;
        if (!digits()) {
            return false;
        }
    }
    if (at < size && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        whole = false;
        if (at < size && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        if (!digits()) {
            return false;
        }
    }
    // A number with no finite double value (1e400, or 400 digits) is refused, as JSON readers
    // that keep numbers as doubles refuse it; shorter whole numbers are always finite.
    constexpr std::size_t kAlwaysFinite = 300;
    const std::size_t start = m_at;
    m_at = at;
    return (whole && at - start < kAlwaysFinite) ||
           std::isfinite(
               std::strtod(std::string(m_text.substr(start, at - start)).c_str(), nullptr));
}

bool JsonText::SkipString(std::string_view& raw, bool& plain) {
    if (!Take('"')) {
        return false;
    }
    const char* const text = m_text.data();
    const std::size_t size = m_text.size();
    const std::size_t start = m_at;
    plain = true;
    while (true) {
        std::size_t at = m_at;
        while (at < size && IsPlainStringByte(text[at])) {
            ++at;
        }
        m_at = at;
        if (at == size) {
            return false;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '"') {
            raw = m_text.substr(start, at - start);
            ++m_at;
            return true;
        }
        if (byte < 0x20) {
            return false;  // control characters are written escaped
        }
        if (byte == '\\') {
            plain = false;
            if (!SkipEscape()) {
                return false;
            }
        } else if (!SkipUtf8()) {
            return false;
        }
    }
}

bool JsonText::SkipHex4(unsigned& value) {
    value = 0;
    for (int k = 0; k < 4; ++k) {
        const unsigned digit = m_at < m_text.size() ? HexValue(m_text[m_at]) : 16;
        if (digit > 15) {
            return false;
        }
        value = value * 16 + digit;
        ++m_at;
    }
    return true;
}

// At a backslash. A \u escape of a surrogate must be the first of a pair with the second.
bool JsonText::SkipEscape() {
    ++m_at;
    if (m_at == m_text.size()) {
        return false;
    }
    const char c = m_text[m_at++];
    if (c == '"' || c == '\\' || c == '/' || c == 'b' || c == 'f' || c == 'n' || c == 'r' ||
        c == 't') {
        return true;
    }
    unsigned code = 0;
    if (c != 'u' || !SkipHex4(code)) {
        return false;
    }
    if (code >= 0xDC00 && code <= 0xDFFF) {
        return false;
    }
    if (code >= 0xD800 && code <= 0xDBFF) {
        unsigned low = 0;
        return Take('\\') && Take('u') && SkipHex4(low) && low >= 0xDC00 && low <= 0xDFFF;
    }
    return true;
}

// A well-formed UTF-8 sequence of two to four bytes: no overlong forms, no surrogates, nothing
// beyond U+10FFFF.
bool JsonText::SkipUtf8() {
    const auto at = [this](std::size_t k) {
        return m_at + k < m_text.size() ? static_cast<unsigned char>(m_text[m_at + k]) : 0u;
    };
    const unsigned lead = at(0);
    const auto inRange = [&](std::size_t k, unsigned low, unsigned high) {
        return at(k) >= low && at(k) <= high;
    };
    std::size_t length = 0;
    bool ok = false;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        ok = inRange(1, 0x80, 0xBF);
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        ok = inRange(1, low, high) && inRange(2, 0x80, 0xBF);
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        ok = inRange(1, low, high) && inRange(2, 0x80, 0xBF) && inRange(3, 0x80, 0xBF);
    }
    m_at += length;
    return ok;
}

std::string DecodeJsonString(std::string_view raw) {
    std::string text;
    for (std::size_t at = 0; at < raw.size();) {
        if (raw[at] != '\\') {
            text += raw[at++];
            continue;
        }
        const char c = raw[at + 1];
        at += 2;
        switch (c) {
            case 'b':
                text += '\b';
                break;
            case 'f':
                text += '\f';
                break;
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            case 't':
                text += '\t';
                break;
            case 'u': {
                const auto hex = [&] {
                    unsigned value = 0;
                    for (int k = 0; k < 4; ++k) {
                        value = value * 16 + HexValue(raw[at++]);
                    }
                    return value;
                };
                unsigned code = hex();
                if (code >= 0xD800 && code <= 0xDBFF) {
                    at += 2;  // the backslash and u of the second of the pair
                    code = 0x10000 + ((code - 0xD800) << 10) + (hex() - 0xDC00);
                }
                AppendUtf8(text, code);
                break;
            }
            default:  // " \ and /
                text += c;
                break;
        }
    }
    return text;
}

std::optional<long long> JsonWholeNumber(std::string_view value) {
    constexpr long long kBeyondLimits = 1000000000000000;  // 10^15
    const bool negative = !value.empty() && value[0] == '-';
    const std::string_view digits = value.substr(negative ? 1 : 0);
    if (digits.empty() || !IsDigit(digits[0])) {
        return std::nullopt;
    }
    long long magnitude = 0;
    for (const char c : digits) {
        if (!IsDigit(c)) {
            return std::nullopt;  // a fraction or an exponent
        }
        magnitude = magnitude < kBeyondLimits ? magnitude * 10 + (c - '0') : kBeyondLimits;
    }
    magnitude = std::min(magnitude, kBeyondLimits);
    return negative ? -magnitude : magnitude;
}

bool JsonValue::IsString(std::string_view text) const {
    const std::optional<std::string> string = String();
    return string && *string == text;
}

std::optional<std::string> JsonValue::String() const {
    if (m_text.front() != '"') {
        return std::nullopt;
    }
    return DecodeJsonString(m_text.substr(1, m_text.size() - 2));
}

std::optional<long long> JsonValue::Integer() const {
    const bool negative = m_text.front() == '-';
    const std::string_view digits = m_text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 19) {
        return std::nullopt;
    }
    unsigned long long magnitude = 0;  // 19 digits never wrap around
    for (const char c : digits) {
        if (!IsDigit(c)) {
            return std::nullopt;  // a fraction, an exponent, or no number at all
        }
        magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    }
    const unsigned long long most = static_cast<unsigned long long>(INT64_MAX) + (negative ? 1 : 0);
    if (magnitude > most) {
        return std::nullopt;
    }
    return negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
}

std::size_t JsonValue::Size() const {
    std::size_t count = 0;
    ForEachJsonItem(m_text, [&](std::string_view) {
        ++count;
        return true;
    });
    return count;
}

void JsonValue::ForEachMember(
    const std::function<void(std::string_view, std::string_view)>& member) const {
    JsonText json(m_text);
    if (!json.Take('{')) {
        return;
    }
    json.SkipSpace();
    if (json.Take('}')) {
        return;
    }
    do {
        std::string_view raw, value;
        json.SkipSpace();
        json.SkipString(raw);
        json.SkipSpace();
        json.Take(':');
        json.SkipSpace();
        json.PassChecked(value);
        if (raw.find('\\') == std::string_view::npos) {
            member(raw, value);
        } else {
            member(DecodeJsonString(raw), value);
        }
        json.SkipSpace();
    } while (json.Take(','));
}
