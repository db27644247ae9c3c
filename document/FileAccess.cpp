#include "document/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "document/Messages.h"

namespace {

std::string SystemReason(int error) {
    return std::strerror(error);
}

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }
    int Get() const { return m_fd; }
    // Closes now; false (errno set) when the system reports a failure, which for a file just
    // written can mean its data was lost.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The file a path finally names: a symbolic link is followed, so that saving through a link
// replaces the file it points at, not the link.
std::string ResolvedTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates a new, empty file beside `target` whose name no other file has, with the mode of an
// ordinary new file (the user's umask applies).
int CreateSibling(const std::string& target, std::string& siblingPath) {
    const auto slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        siblingPath = folder + "." + name + "." + std::to_string(::getpid()) + "-" +
                      std::to_string(attempt) + ".saving";
        const int fd = ::open(siblingPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

}  // namespace

namespace FileAccess {

bool ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string& text,
                   std::string& reason) {
    // Non-blocking, so that opening a pipe with no writer cannot hang; regular files ignore it.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        reason = SystemReason(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        reason = SystemReason(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        reason = Messages::kFileIsFolder;
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = Messages::kFileNotRegular;
        return false;
    }
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        reason = Messages::FileTooLarge(maxBytes);
        return false;
    }
    std::string content;
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            reason = SystemReason(errno);
            return false;
        }
        if (got == 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(got));
        // The file may have grown since it was measured.
        if (content.size() > maxBytes) {
            reason = Messages::FileTooLarge(maxBytes);
            return false;
        }
    }
    text = std::move(content);
    return true;
}

bool ReplaceFile(const std::string& path, std::string_view text, std::string& reason) {
    const std::string target = ResolvedTarget(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        reason = S_ISDIR(old.st_mode) ? Messages::kFileIsFolder : Messages::kFileNotRegular;
        return false;
    }

    std::string sibling;
    FileDescriptor file(CreateSibling(target, sibling));
    if (file.Get() < 0) {
        reason = SystemReason(errno);
        return false;
    }
    const bool written = (!exists || ::fchmod(file.Get(), old.st_mode & 07777) == 0) &&
                         WriteAll(file.Get(), text) && ::fsync(file.Get()) == 0 && file.Close() &&
                         ::rename(sibling.c_str(), target.c_str()) == 0;
    if (!written) {
        reason = SystemReason(errno);
        file.Close();
        ::unlink(sibling.c_str());
        return false;
    }
    // Best effort: makes the rename itself durable. The file is saved either way.
    FileDescriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) {
        ::fsync(folder.Get());
    }
    return true;
}

}  // namespace FileAccess
