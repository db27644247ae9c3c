#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/DocumentFile.h"
#include "document/Messages.h"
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

    TempFolder m_folder;
};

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

}  // namespace
