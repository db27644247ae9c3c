#pragma once

#include <array>
#include <istream>
#include <string>

// One line of `in` into `text`, without its '\n', with the stream's states as std::getline sets
// them (as libstdc++ does): eof at the end, bad when the stream's buffer fails, and fail too when
// nothing was read.
// libc++'s std::getline adds the characters to the string one call at a time, which in
// WebAssembly cost more than the calculations of a batch line of a few thousand arrows; this
// takes them from the stream's buffer directly and adds them in pieces. libstdc++'s getline
// already searches the buffer for the line's end, and stays in use where it is the library.
inline bool ReadLineInPieces(std::istream& in, std::string& text) {
    const std::istream::sentry ready(in, true);
    if (!ready) {
        return false;
    }
    text.clear();
    std::streambuf& buffer = *in.rdbuf();
    std::array<char, 512> piece;
    std::size_t used = 0;
    bool read = false;
    std::ios::iostate state = std::ios::goodbit;
    try {
        while (true) {
            const int c = buffer.sbumpc();
            if (c == std::char_traits<char>::eof()) {
                state |= std::ios::eofbit;
                break;
            }
            read = true;
            if (c == '\n') {
                break;
            }
            piece[used++] = static_cast<char>(c);
            if (used == piece.size()) {
                text.append(piece.data(), used);
                used = 0;
            }
        }
    } catch (...) {
        state |= std::ios::badbit;
    }
    text.append(piece.data(), used);
    if (!read) {
        state |= std::ios::failbit;
    }
    in.setstate(state);
    return !in.fail();
}

inline bool ReadLine(std::istream& in, std::string& text) {
#if defined(_LIBCPP_VERSION)
    return ReadLineInPieces(in, text);
#else
    return static_cast<bool>(std::getline(in, text));
#endif
}
