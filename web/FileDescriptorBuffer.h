#pragma once

// Stream buffers on a file descriptor, for the calculator under Node. libc++'s std::cin reads one
// character at a time through stdio (each call a trip through the JavaScript around the module)
// and reports nothing as waiting, so that a batch run flushed its answers after every line.
// These read and write in blocks and report what a read has left, so that a batch run reading a
// pipe or a file writes its answers in large blocks while a line sent on its own is still answered
// before the next read waits.

#include <array>
#include <streambuf>

class FileDescriptorInput : public std::streambuf {
public:
    explicit FileDescriptorInput(int fd) : m_fd(fd) {}

protected:
    // Reads what the descriptor has, up to a block; a failed read throws, which the stream
    // catches and turns into its bad state, as a failed file read does.
    int_type underflow() override;

private:
    int m_fd;
    std::array<char, 1 << 16> m_block{};
};

class FileDescriptorOutput : public std::streambuf {
public:
    explicit FileDescriptorOutput(int fd) : m_fd(fd) {
        setp(m_block.data(), m_block.data() + m_block.size());
    }
    FileDescriptorOutput(const FileDescriptorOutput&) = delete;
    FileDescriptorOutput& operator=(const FileDescriptorOutput&) = delete;
    ~FileDescriptorOutput() override { WriteOut(); }

protected:
    int_type overflow(int_type c) override;
    int sync() override { return WriteOut() ? 0 : -1; }

private:
    // Writes the buffered characters; false (and they are dropped) when the descriptor refuses
    // them.
    bool WriteOut();

    int m_fd;
    std::array<char, 1 << 16> m_block{};
};
