#include <gtest/gtest.h>

#include <ios>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/LineReading.h"

namespace {

// A stream buffer over a text that hands out `step` characters at a time, and fails (throws, as
// a failed file read does) at `failAt` characters when that is within the text.
class PieceBuffer : public std::streambuf {
public:
    PieceBuffer(std::string text, std::size_t step, std::size_t failAt)
        : m_text(std::move(text)), m_step(step), m_failAt(failAt) {}

protected:
    int_type underflow() override {
        if (m_next >= m_failAt) {
            throw std::ios_base::failure("cannot read");
        }
        if (m_next >= m_text.size()) {
            return traits_type::eof();
        }
        const std::size_t end = std::min({m_next + m_step, m_text.size(), m_failAt});
        char* begin = m_text.data() + m_next;
        setg(begin, begin, m_text.data() + end);
        m_next = end;
        return traits_type::to_int_type(*begin);
    }

private:
    std::string m_text;
    std::size_t m_step;
    std::size_t m_failAt;
    std::size_t m_next = 0;
};

// Every line and every state after it, read until the reader says no more.
struct Reading {
    std::vector<std::string> lines;
    std::vector<int> states;
    bool operator==(const Reading&) const = default;
};

template <class Read>
Reading ReadAll(const std::string& text, std::size_t step, std::size_t failAt, Read read) {
    PieceBuffer buffer(text, step, failAt);
    std::istream in(&buffer);
    Reading reading;
    std::string line = "left over";
    while (true) {
        const bool more = read(in, line);
        reading.lines.push_back(line);
        reading.states.push_back(static_cast<int>(in.rdstate()));
        if (!more) {
            return reading;
        }
    }
}

// The lines and states of std::getline on texts of every shape: empty, blank lines, no final
// line end, "\r\n", NUL bytes, lines longer than the pieces the reader adds, buffers handing
// out one character or many at a time, and a buffer that fails before the end.
TEST(LineReading, ReadsAsStdGetlineDoes) {
    std::vector<std::string> texts = {"",
                                      "\n",
                                      "\n\n",
                                      "one",
                                      "one\n",
                                      "one\ntwo",
                                      "one\r\ntwo\r\n",
                                      std::string("a\0b\n\0", 5),
                                      std::string(2000, 'x') + "\ny"};
    std::mt19937 random(27);
    for (int i = 0; i < 200; ++i) {
        // Short lines in some texts, lines of hundreds of characters in others.
        const int lineEnds = i % 2 == 0 ? 3 : 700;
        std::string text;
        const int size = std::uniform_int_distribution<int>(0, 3000)(random);
        for (int c = 0; c < size; ++c) {
            text +=
                std::uniform_int_distribution<int>(0, lineEnds)(random) == 0 ? '\n' : 'a' + c % 26;
        }
        texts.push_back(text);
    }
    int failed = 0;
    for (const std::string& text : texts) {
        for (const std::size_t step : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
            for (const std::size_t failAt : {text.size() / 2, text.size() + 1}) {
                SCOPED_TRACE(testing::Message() << "text of " << text.size() << " characters, step "
                                                << step << ", failing at " << failAt);
                const Reading expected =
                    ReadAll(text, step, failAt, [](std::istream& in, std::string& line) {
                        return static_cast<bool>(std::getline(in, line));
                    });
                const Reading pieces = ReadAll(text, step, failAt, ReadLineInPieces);
                ASSERT_EQ(pieces.lines, expected.lines);
                ASSERT_EQ(pieces.states, expected.states);
                failed += (expected.states.back() & std::ios::badbit) != 0 ? 1 : 0;
            }
        }
    }
    // The failing buffers were met as failures, not only as ends.
    EXPECT_GT(failed, 100);
}

}  // namespace
