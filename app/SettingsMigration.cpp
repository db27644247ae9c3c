#include "app/SettingsMigration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void MoveEarlierSettings(QSettings& earlier, QSettings& settings) {
    const QStringList keys = earlier.allKeys();
    if (keys.isEmpty()) {
        return;
    }
    for (const QString& key : keys) {
        // What the current settings hold is newer than anything left behind.
        if (!settings.contains(key)) {
            settings.setValue(key, earlier.value(key));
        }
    }
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        return;  // keep the earlier settings until they are safely moved
    }
    earlier.clear();
    earlier.sync();
    const QString file = earlier.fileName();
    if (QFile::remove(file)) {
        QDir().rmdir(QFileInfo(file).absolutePath());  // only when empty
    }
}
