/*
 * Wraps the document's own load and save for the shell: the path goes in as encoded bytes, and a
 * failure text comes back as a QString.
 */
#include "app/DocumentFiles.h"

#include <QFile>

#include "document/DocumentFile.h"

namespace {

// The path in the file system's own encoding, as the system calls take it.
std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The operation is called with path, document and a text to fill; `message` is written only on
// failure and otherwise keeps its old content.
template <typename Operation>
bool Run(Operation operation, const QString& path, CvorlanDoc& doc, QString& message) {
    std::string text;
    if (operation(LocalPath(path), doc, text)) {
        return true;
    }
    message = QString::fromStdString(text);
    return false;
}

}  // namespace

namespace DocumentFiles {

bool Load(const QString& path, CvorlanDoc& doc, QString& message) {
    return Run(DocumentFile::Load, path, doc, message);
}

bool Save(const QString& path, CvorlanDoc& doc, UserPort& port, QString& message) {
    // Save takes the port as a fourth argument, which the lambda binds to fit the three that Run
    // passes.
    return Run(
        [&port](const std::string& local, CvorlanDoc& document, std::string& text) {
            return DocumentFile::Save(local, document, text, &port);
        },
        path, doc, message);
}

}  // namespace DocumentFiles
