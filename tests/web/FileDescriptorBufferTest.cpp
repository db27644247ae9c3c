#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <istream>
#include <ostream>
#include <string>
#include <thread>

#include "web/FileDescriptorBuffer.h"

namespace {

class Pipe {
public:
    Pipe() { EXPECT_EQ(pipe(m_ends), 0); }
    ~Pipe() {
        CloseReading();
        CloseWriting();
    }
    int Reading() const { return m_ends[0]; }
    int Writing() const { return m_ends[1]; }
    void CloseReading() { Close(m_ends[0]); }
    void CloseWriting() { Close(m_ends[1]); }

private:
    static void Close(int& fd) {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }
    int m_ends[2] = {-1, -1};
};

// Lines of several blocks' worth written by one thread and read back by another, unchanged.
TEST(FileDescriptorBuffer, CarriesLinesThroughAPipe) {
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        text += "line " + std::to_string(i) + (i % 100 == 0 ? std::string(3000, 'x') : "") + "\n";
    }
    Pipe pipe;
    std::thread writer([&] {
        FileDescriptorOutput buffer(pipe.Writing());
        std::ostream out(&buffer);
        out << text;
        out.flush();
        EXPECT_TRUE(out.good());
        pipe.CloseWriting();
    });
    FileDescriptorInput buffer(pipe.Reading());
    std::istream in(&buffer);
    std::string read;
    std::string line;
    while (std::getline(in, line)) {
        read += line + "\n";
    }
    writer.join();
    EXPECT_FALSE(in.bad());
    EXPECT_EQ(read, text);
}

// What a read has left is reported as waiting, and nothing once it is used up: the batch run
// flushes its answers exactly then.
TEST(FileDescriptorBuffer, ReportsWhatTheLastReadLeft) {
    Pipe pipe;
    ASSERT_EQ(write(pipe.Writing(), "one\ntwo\n", 8), 8);
    FileDescriptorInput buffer(pipe.Reading());
    std::istream in(&buffer);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "one");
    EXPECT_EQ(in.rdbuf()->in_avail(), 4);
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "two");
    EXPECT_EQ(in.rdbuf()->in_avail(), 0);
    pipe.CloseWriting();
    EXPECT_FALSE(std::getline(in, line));
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(in.bad());
}

// A descriptor that cannot be read or written leaves its stream bad, not merely at its end.
TEST(FileDescriptorBuffer, FailuresMakeTheStreamBad) {
    const int folder = open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    const int full = open("/dev/full", O_WRONLY);  // -1 where there is none: a failure too
    for (const int fd : {folder, -1}) {
        SCOPED_TRACE(fd);
        FileDescriptorInput buffer(fd);
        std::istream in(&buffer);
        std::string line;
        EXPECT_FALSE(std::getline(in, line));
        EXPECT_TRUE(in.bad());
    }
    for (const int fd : {full, folder, -1}) {
        SCOPED_TRACE(fd);
        FileDescriptorOutput buffer(fd);
        std::ostream out(&buffer);
        out << "an answer\n";
        out.flush();
        EXPECT_TRUE(out.bad());
    }
    close(folder);
    if (full >= 0) {
        close(full);
    }
}

}  // namespace
