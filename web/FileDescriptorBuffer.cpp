#include "web/FileDescriptorBuffer.h"

#include <cerrno>
#include <ios>

#include <unistd.h>

FileDescriptorInput::int_type FileDescriptorInput::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    ssize_t got = 0;
    do {
        got = read(m_fd, m_block.data(), m_block.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        throw std::ios_base::failure("cannot read");
    }
    if (got == 0) {
        return traits_type::eof();
    }
    setg(m_block.data(), m_block.data(), m_block.data() + got);
    return traits_type::to_int_type(*gptr());
}

FileDescriptorOutput::int_type FileDescriptorOutput::overflow(int_type c) {
    if (!WriteOut()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

bool FileDescriptorOutput::WriteOut() {
    const char* next = pbase();
    bool written = true;
    while (next < pptr()) {
        const ssize_t put = write(m_fd, next, static_cast<std::size_t>(pptr() - next));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            written = false;
            break;
        }
        next += put;
    }
    setp(m_block.data(), m_block.data() + m_block.size());
    return written;
}
