#include "app/DocumentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "document/Messages.h"

namespace {

QString MessageFor(const char* head, const QString& path, const QString& reason) {
    return QString::fromLatin1(head) + "\"" + QDir::toNativeSeparators(path) + "\": " + reason;
}

}  // namespace

namespace DocumentFiles {

bool CheckReadable(const QString& path, QString& message) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        message = MessageFor(Messages::kCannotOpenFile, path, file.errorString());
        return false;
    }
    return true;
}

bool WriteEmpty(const QString& path, QString& message) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        message = MessageFor(Messages::kCannotSaveFile, path, file.errorString());
        return false;
    }
    if (!file.flush()) {
        message = MessageFor(Messages::kCannotSaveFile, path, file.errorString());
        return false;
    }
    return true;
}

bool SaveNeedsFileName(const QString& pathName) {
    if (pathName.isEmpty()) {
        return true;
    }
    const QFileInfo info(pathName);
    return info.exists() && info.size() > 0;
}

}  // namespace DocumentFiles
