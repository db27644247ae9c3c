/*
 * Keeps the recent files in a string list with the newest at index 0, and copies it from and to
 * numbered settings keys. Indices count from 0 in the code, but from 1 in the keys and the menu.
 */
#include "app/RecentFileList.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char* const kSection = "Recent File List";
constexpr int kMaxShownChars = 40;

QString KeyOf(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}

// Keeps the file name and as many of its last folders as fit.
QString Shortened(const QString& path) {
    if (path.size() <= kMaxShownChars) {
        return path;
    }
    // Three characters are left for the dots: 37 + 3 = 40. Cutting at the first slash of the tail
    // then drops a folder name that was split.
    const QString tail = path.right(kMaxShownChars - 3);
    const qsizetype slash = tail.indexOf('/');
    if (slash >= 0) {
        return "..." + tail.mid(slash);
    }
    // No slash in the last 37 characters means a long file name; it is shown whole, even beyond
    // 40.
    return ".../" + QFileInfo(path).fileName();
}

}  // namespace

void RecentFileList::Add(const QString& path) {
    // Entries are compared as text, so "a/../b" and "b" must first become the same absolute path.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    m_files.removeAll(absolute);
    m_files.prepend(absolute);
    while (m_files.size() > kRecentFileCount) {
        m_files.removeLast();
    }
}

void RecentFileList::Remove(int index) {
    if (index >= 0 && index < Count()) {
        m_files.removeAt(index);
    }
}

QString RecentFileList::MenuText(int index) const {
    // Shortened looks for '/', so the native separators come after it.
    QString shown = QDir::toNativeSeparators(Shortened(m_files[index]));
    // A '&' in a path is text, not a mnemonic mark.
    shown.replace('&', "&&");
    // The path is inserted last, so that a "%1" within it is not taken for a place to fill.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

void RecentFileList::Load(QSettings& settings) {
    m_files.clear();
    settings.beginGroup(kSection);
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString path = settings.value(KeyOf(i)).toString();
        // Gaps and repeats are skipped: File1 and File3 alone become entries 0 and 1.
        if (!path.isEmpty() && !m_files.contains(path)) {
            m_files.append(path);
        }
    }
    settings.endGroup();
}

void RecentFileList::Save(QSettings& settings) const {
    settings.beginGroup(kSection);
    for (int i = 0; i < kRecentFileCount; ++i) {
        if (i < Count()) {
            settings.setValue(KeyOf(i), m_files[i]);
        } else {
            // Without this, keys of an earlier, longer list would come back at the next load.
            settings.remove(KeyOf(i));
        }
    }
    settings.endGroup();
    settings.sync();
}
