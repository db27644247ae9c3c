#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/DocumentFile.h"
#include "document/Messages.h"
#include "editing/ScriptedPort.h"
#include "support/StoredDocuments.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class DocumentFileTest : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return m_folder.PathOf(name); }

    static void Write(const std::string& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string Read(const std::string& path) {
        std::stringstream content;
        content << std::ifstream(path, std::ios::binary).rdbuf();
        return content.str();
    }
    // The names in the folder, so that a test sees any file a save left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder.Path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static struct stat Status(const std::string& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info;
    }

    TempFolder m_folder;
};

// A process number no process has: that of a child that has ended.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(DocumentFileTest, SaveThenLoadGivesTheSameDocument) {
    CvorlanDoc doc;
    BuildSampleDocument(doc);
    const std::string path = PathOf("sample.quiver");
    std::string message;
    ASSERT_TRUE(DocumentFile::Save(path, doc, message)) << message;
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Read(path), doc.Serialize());

    CvorlanDoc reopened;
    ASSERT_TRUE(DocumentFile::Load(path, reopened, message)) << message;
    EXPECT_EQ(reopened.Serialize(), doc.Serialize());
    EXPECT_EQ(AllCalculationLines(reopened), AllCalculationLines(doc));
    EXPECT_EQ(Names(), std::vector<std::string>{"sample.quiver"});
}

TEST_F(DocumentFileTest, EmptyFileOfEarlierVersionsOpensAsEmptyQuiver) {
    const std::string path = PathOf("old");
    Write(path, "");
    CvorlanDoc doc;
    std::string message;
    ASSERT_TRUE(DocumentFile::Load(path, doc, message)) << message;
    EXPECT_EQ(doc.m_quiver->m_vertexCount, 0);
}

// Whatever the file is, the message names it and says why, and the document stays as it was.
TEST_F(DocumentFileTest, UnreadableFilesAreRefusedWithTheirReason) {
    const std::string missing = PathOf("missing");
    const std::string folder = PathOf("folder");
    const std::string pipe = PathOf("pipe");  // nobody writes to it: reading would block
    const std::string huge = PathOf("huge");
    const std::string text = PathOf("letter.txt");
    fs::create_directory(folder);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Write(huge, "");
    fs::resize_file(huge, DocumentFile::kMaxFileBytes + 1);
    Write(text, "Dear colleague,");

    const std::vector<std::pair<std::string, std::string>> cases = {
        {missing, "No such file or directory"},
        {folder, Messages::kFileIsFolder},
        {pipe, Messages::kFileNotRegular},
        {huge, Messages::FileTooLarge(DocumentFile::kMaxFileBytes)},
        {text, Messages::FileNotJson(1, 1)},
    };
    for (const auto& [path, reason] : cases) {
        CvorlanDoc doc;
        BuildSampleDocument(doc);
        const std::string before = doc.Serialize();
        std::string message;
        EXPECT_FALSE(DocumentFile::Load(path, doc, message)) << path;
        EXPECT_EQ(message, "Cannot open the file \"" + path + "\": " + reason);
        EXPECT_EQ(doc.Serialize(), before) << path;
    }
}

// The file system refuses to let the file grow past a few bytes, so the new content breaks
// off part way, as on a full disk.
TEST_F(DocumentFileTest, InterruptedSaveLeavesThePreviousFileIntact) {
    const std::string path = PathOf("work.quiver");
    CvorlanDoc saved;
    ASSERT_TRUE(saved.AddVertexAt(50, 50));
    std::string message;
    ASSERT_TRUE(DocumentFile::Save(path, saved, message)) << message;
    const std::string previous = Read(path);

    CvorlanDoc doc;
    BuildSampleDocument(doc);
    ASSERT_GT(doc.Serialize().size(), 200u);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = DocumentFile::Save(path, doc, message);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(message, "Cannot save the file \"" + path + "\": File too large");
    EXPECT_EQ(Read(path), previous);
    EXPECT_EQ(Names(), std::vector<std::string>{"work.quiver"});
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentFileTest, SaveIntoMissingFolderIsReported) {
    CvorlanDoc doc;
    const std::string path = PathOf("nowhere/x.quiver");
    std::string message;
    EXPECT_FALSE(DocumentFile::Save(path, doc, message));
    EXPECT_EQ(message, "Cannot save the file \"" + path + "\": No such file or directory");
}

TEST_F(DocumentFileTest, SaveKeepsPermissionsAndSymbolicLinks) {
    const std::string target = PathOf("real.quiver");
    const std::string link = PathOf("link.quiver");
    Write(target, "");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    fs::create_symlink(target, link);

    CvorlanDoc doc;
    BuildSampleDocument(doc);
    std::string message;
    ASSERT_TRUE(DocumentFile::Save(link, doc, message)) << message;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(target), doc.Serialize());
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Names up to the file system's limit of 255 bytes save: the temporary name is shortened to fit.
TEST_F(DocumentFileTest, LongNamesSave) {
    CvorlanDoc doc;
    BuildSampleDocument(doc);
    for (const std::string& name : {std::string(241, 'q'), std::string(255, 'q'),
                                    std::string(250, 'q') + "\xc3\xa9\xc3\xa9"}) {
        const std::string path = PathOf(name.substr(0, 255));
        std::string message;
        EXPECT_TRUE(DocumentFile::Save(path, doc, message)) << message;
        EXPECT_EQ(Read(path), doc.Serialize()) << name.size();
        fs::remove(path);
        EXPECT_TRUE(Names().empty()) << name.size();
    }
}

// A save killed part way leaves its temporary file; the next save of the same name removes
// it, and only it: a running save's file, another document's and the user's own stay.
TEST_F(DocumentFileTest, NextSaveRemovesTemporaryFilesOfKilledSaves) {
    const std::string stale = ".work.quiver." + std::to_string(EndedProcess()) + "-0.saving";
    const std::vector<std::string> kept = {
        ".work.quiver.1-0.saving",  // process 1 runs
        ".other.quiver." + std::to_string(EndedProcess()) + "-3.saving",
        "work.quiver.saving",
        ".work.quiver.saving",
    };
    Write(PathOf(stale), "half a document");
    for (const std::string& name : kept) {
        Write(PathOf(name), "");
    }
    CvorlanDoc doc;
    std::string message;
    ASSERT_TRUE(DocumentFile::Save(PathOf("work.quiver"), doc, message)) << message;
    std::vector<std::string> expected = kept;
    expected.push_back("work.quiver");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);
}

// Saving through a link that points at no file yet creates that file and keeps the link.
TEST_F(DocumentFileTest, SaveThroughDanglingLinkCreatesItsFile) {
    fs::create_directory(PathOf("store"));
    const std::string link = PathOf("link.quiver");
    fs::create_symlink("store/new.quiver", link);
    CvorlanDoc doc;
    BuildSampleDocument(doc);
    std::string message;
    ASSERT_TRUE(DocumentFile::Save(link, doc, message)) << message;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(PathOf("store/new.quiver")), doc.Serialize());

    const std::string nowhere = PathOf("nowhere.quiver");
    fs::create_symlink("missing/new.quiver", nowhere);
    EXPECT_FALSE(DocumentFile::Save(nowhere, doc, message));
    EXPECT_EQ(message, "Cannot save the file \"" + nowhere + "\": No such file or directory");
    EXPECT_TRUE(fs::is_symlink(nowhere));
}

// A read-only file is replaced only when the user says so; it stays read-only.
TEST_F(DocumentFileTest, ReadOnlyFileIsReplacedOnlyWhenConfirmed) {
    const std::string path = PathOf("kept.quiver");
    Write(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    CvorlanDoc doc;
    BuildSampleDocument(doc);
    const std::string refused = "Cannot save the file \"" + path + "\": it is read-only";
    std::string message;

    EXPECT_FALSE(DocumentFile::Save(path, doc, message));  // nobody to ask
    EXPECT_EQ(message, refused);
    ScriptedPort port;
    port.Script({false, true});
    EXPECT_FALSE(DocumentFile::Save(path, doc, message, &port));
    EXPECT_EQ(message, refused);
    EXPECT_EQ(Read(path), "old");
    EXPECT_TRUE(doc.IsModified());

    ASSERT_TRUE(DocumentFile::Save(path, doc, message, &port)) << message;
    EXPECT_EQ(Read(path), doc.Serialize());
    EXPECT_EQ(Status(path).st_mode & 07777, 0444u);
    const std::string question = "? " + Messages::ReplaceReadOnlyQuestion(path);
    EXPECT_EQ(port.Trace(), (std::vector<std::string>{question, question}));
    EXPECT_EQ(Names(), std::vector<std::string>{"kept.quiver"});
}

// The saved name gets the new content as a file of its own; other names of the old file keep
// the old content, as a copy the user made.
TEST_F(DocumentFileTest, SaveOverHardLinkLeavesTheOtherNameAlone) {
    const std::string path = PathOf("work.quiver");
    const std::string other = PathOf("copy.quiver");
    Write(path, "old");
    fs::create_hard_link(path, other);
    CvorlanDoc doc;
    std::string message;
    ASSERT_TRUE(DocumentFile::Save(path, doc, message)) << message;
    EXPECT_EQ(Read(path), doc.Serialize());
    EXPECT_EQ(Read(other), "old");
}

// Only root may give a file away; a file root saves keeps its owner and group.
TEST_F(DocumentFileTest, SaveKeepsOwnerAndGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    const std::string path = PathOf("theirs.quiver");
    Write(path, "");
    ASSERT_EQ(::chown(path.c_str(), 4242, 4343), 0);
    ASSERT_EQ(::chmod(path.c_str(), 02660), 0);
    CvorlanDoc doc;
    std::string message;
    ASSERT_TRUE(DocumentFile::Save(path, doc, message)) << message;
    const struct stat info = Status(path);
    EXPECT_EQ(info.st_uid, 4242u);
    EXPECT_EQ(info.st_gid, 4343u);
    EXPECT_EQ(info.st_mode & 07777, 02660u);
}

}  // namespace
