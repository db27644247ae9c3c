#include "document/FileAccess.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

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

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path finally names: symbolic links are followed, also to a file that does not
// exist yet, so that saving through a link writes the file it points at and keeps the link.
bool ResolvedTarget(const std::string& path, std::string& target, int& error) {
    constexpr int kMostLinks = 40;  // as the system's own lookup allows
    target = path;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return true;
        }
        char link[PATH_MAX];
        const ssize_t length = ::readlink(target.c_str(), link, sizeof link);
        if (length < 0 || length == static_cast<ssize_t>(sizeof link)) {
            error = length < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        const std::string points(link, static_cast<std::size_t>(length));
        target = points.front() == '/' ? points : FolderOf(target) + "/" + points;
    }
    error = ELOOP;
    return false;
}

// Whether the user may not write the existing file. Root may write any file, so for root the
// permissions say what the owner meant: a file without any write permission is read-only.
bool IsReadOnly(const std::string& target, const struct stat& info) {
    if (::geteuid() == 0) {
        return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    }
    return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// Temporary files are named ".STEM.PID-N.saving", STEM being the file's name cut (at a
// character boundary) so that the whole name stays within the folder's limit for any PID and N.
constexpr const char* kSavingSuffix = ".saving";
constexpr std::size_t kMostSuffixBytes = 1 + 10 + 1 + 2 + 7;  // ".PID-N.saving"

std::string SavingStem(const std::string& folder, const std::string& name) {
    const long most = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::size_t limit = most > 0 ? static_cast<std::size_t>(most) : NAME_MAX;
    const std::size_t room = limit > kMostSuffixBytes + 2 ? limit - kMostSuffixBytes - 1 : 1;
    if (name.size() <= room) {
        return name;
    }
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
        --cut;  // not inside a UTF-8 character
    }
    return name.substr(0, cut);
}

// The process that wrote a temporary file of the stem, read from its name; 0 when the name is
// not one.
pid_t SavingProcess(const std::string& entry, const std::string& stem) {
    const std::string head = "." + stem + ".";
    const std::string suffix = kSavingSuffix;
    if (entry.size() <= head.size() + suffix.size() || entry.compare(0, head.size(), head) != 0 ||
        entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return 0;
    }
    const std::string middle =
        entry.substr(head.size(), entry.size() - head.size() - suffix.size());
    const auto dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 10 || dash + 1 == middle.size() ||
        middle.find_first_not_of("0123456789-") != std::string::npos ||
        middle.find('-', dash + 1) != std::string::npos) {
        return 0;
    }
    const long long pid = std::atoll(middle.substr(0, dash).c_str());
    return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

// Removes the temporary files of earlier saves of this name whose process has ended (killed
// part way): only the user's own regular files, never one a running save is writing.
void RemoveStaleSiblings(const std::string& folder, const std::string& stem) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t pid = SavingProcess(entry->d_name, stem);
        if (pid == 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) {
            continue;
        }
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) {
            stale.push_back(entry->d_name);
        }
    }
    for (const std::string& name : stale) {
        ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::closedir(dir);
}

// Creates a new, empty file beside `target` whose name no other file has, with the mode of an
// ordinary new file (the user's umask applies).
int CreateSibling(const std::string& target, std::string& siblingPath) {
    const std::string folder = FolderOf(target);
    const std::string stem = SavingStem(folder, NameOf(target));
    RemoveStaleSiblings(folder, stem);
    for (int attempt = 0; attempt < 100; ++attempt) {
        siblingPath = folder + "/." + stem + "." + std::to_string(::getpid()) + "-" +
                      std::to_string(attempt) + kSavingSuffix;
        const int fd = ::open(siblingPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Gives the new file the old one's owner and group, where the system allows (root may; others
// may keep a group of their own), then its permissions, which a change of owner may clear.
bool TakeOver(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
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

ReplaceOutcome ReplaceFile(const std::string& path, std::string_view text, ReadOnlyFile readOnly,
                           std::string& reason) {
    std::string target;
    if (int error = 0; !ResolvedTarget(path, target, error)) {
        reason = SystemReason(error);
        return ReplaceOutcome::Failed;
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        reason = S_ISDIR(old.st_mode) ? Messages::kFileIsFolder : Messages::kFileNotRegular;
        return ReplaceOutcome::Failed;
    }
    if (exists && readOnly == ReadOnlyFile::Refuse && IsReadOnly(target, old)) {
        reason = Messages::kFileReadOnly;
        return ReplaceOutcome::ReadOnly;
    }

    std::string sibling;
    FileDescriptor file(CreateSibling(target, sibling));
    if (file.Get() < 0) {
        reason = SystemReason(errno);
        return ReplaceOutcome::Failed;
    }
    const bool written = (!exists || TakeOver(file.Get(), old)) && WriteAll(file.Get(), text) &&
                         ::fsync(file.Get()) == 0 && file.Close() &&
                         ::rename(sibling.c_str(), target.c_str()) == 0;
    if (!written) {
        reason = SystemReason(errno);
        file.Close();
        ::unlink(sibling.c_str());
        return ReplaceOutcome::Failed;
    }
    // Best effort: makes the rename itself durable. The file is saved either way.
    FileDescriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) {
        ::fsync(folder.Get());
    }
    return ReplaceOutcome::Replaced;
}

}  // namespace FileAccess
