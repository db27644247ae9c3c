#include "document/DocumentFile.h"

#include "document/CvorlanDoc.h"
#include "document/FileAccess.h"
#include "document/Messages.h"

namespace DocumentFile {

bool Load(const std::string& path, CvorlanDoc& doc, std::string& message) {
    std::string text;
    std::string reason;
    if (!FileAccess::ReadSmallFile(path, kMaxFileBytes, text, reason) ||
        !doc.Deserialize(text, reason)) {
        message = Messages::FileProblem(Messages::kCannotOpenFile, path, reason);
        return false;
    }
    return true;
}

bool Save(const std::string& path, CvorlanDoc& doc, std::string& message) {
    std::string reason;
    if (!FileAccess::ReplaceFile(path, doc.Serialize(), reason)) {
        message = Messages::FileProblem(Messages::kCannotSaveFile, path, reason);
        return false;
    }
    doc.MarkSaved();
    return true;
}

}  // namespace DocumentFile
