#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include "app/CommandIds.h"

// The most recently opened or saved files, newest first, at most kRecentFileCount of them.
// Kept in the per-user settings under "Recent File List" as File1, File2, ...
class RecentFileList {
public:
    // Puts the file (made absolute) at the top; a listed file moves up instead of repeating.
    void Add(const QString& path);
    void Remove(int index);

    int Count() const { return static_cast<int>(m_files.size()); }
    const QString& At(int index) const { return m_files[index]; }

    // Menu text of an entry: "&1 " and the path, long paths shortened at the front.
    QString MenuText(int index) const;

    void Load(QSettings& settings);
    void Save(QSettings& settings) const;

private:
    QStringList m_files;
};
