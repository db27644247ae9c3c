#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

// The fuzz input read front to back as a stream of choices. Past its end every byte is 0, so
// every choice still has an answer and a short input means "the smallest choices".
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool AtEnd() const { return m_pos >= m_size; }

    int Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    // Two bytes, high first: 0 to 65535.
    int Word() {
        const int high = Byte();
        return high * 256 + Byte();
    }

    // 0 to bound-1 (bound >= 1); one byte for bounds up to 256, two above.
    int Below(int bound) { return (bound <= 256 ? Byte() : Word()) % bound; }

    // low to high, both included.
    int Between(int low, int high) { return low + Below(high - low + 1); }

    // True for about `percent` of the byte values.
    bool Chance(int percent) { return Byte() * 100 < percent * 256; }

    template <typename T>
    T Pick(std::initializer_list<T> choices) {
        return choices.begin()[Below(static_cast<int>(choices.size()))];
    }

    // Up to `maxLength` raw bytes, the length first.
    std::string Text(int maxLength) {
        const int length = Below(maxLength + 1);
        std::string text;
        for (int i = 0; i < length && !AtEnd(); ++i) {
            text += static_cast<char>(Byte());
        }
        return text;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};
