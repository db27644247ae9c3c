// The recent-file list on its own: order, length, menu texts and the settings store.

#include <QtTest>

#include "app/RecentFileList.h"
#include "app/SettingsMigration.h"

class RecentFileListTest : public QObject {
    Q_OBJECT

private slots:
    void addKeepsNewestFourWithoutRepeats_data() {
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("newest first") << QStringList{"/a", "/b"} << QStringList{"/b", "/a"};
        QTest::newRow("oldest drops off")
            << QStringList{"/a", "/b", "/c", "/d", "/e"} << QStringList{"/e", "/d", "/c", "/b"};
        QTest::newRow("listed file moves up")
            << QStringList{"/a", "/b", "/c", "/a"} << QStringList{"/a", "/c", "/b"};
        QTest::newRow("same file, other spelling")
            << QStringList{"/x/a", "/x/./y/../a"} << QStringList{"/x/a"};
    }

    void addKeepsNewestFourWithoutRepeats() {
        QFETCH(QStringList, added);
        QFETCH(QStringList, listed);
        RecentFileList list;
        for (const QString& path : added) {
            list.Add(path);
        }
        QStringList actual;
        for (int i = 0; i < list.Count(); ++i) {
            actual.append(list.At(i));
        }
        QCOMPARE(actual, listed);
    }

    void menuText_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << "/home/ann/q.qv"
                               << "&1 /home/ann/q.qv";
        QTest::newRow("ampersand is text") << "/home/R&D/q.qv"
                                           << "&1 /home/R&&D/q.qv";
        QTest::newRow("long, cut at a folder")
            << "/home/ann/projects/representation-theory/kronecker/q.qv"
            << "&1 .../representation-theory/kronecker/q.qv";
        QTest::newRow("long file name") << "/home/" + QString(50, 'x') + ".qv"
                                        << "&1 .../" + QString(50, 'x') + ".qv";
    }

    void menuText() {
        QFETCH(QString, path);
        QFETCH(QString, text);
        RecentFileList list;
        list.Add(path);
        QCOMPARE(list.MenuText(0), text);
    }

    // Entries are read from File1 to File4; gaps and repeats in a hand-edited store are
    // skipped, and saving writes the entries back without gaps.
    void settingsRoundTrip() {
        QTemporaryDir dir;
        QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
        settings.setValue("Recent File List/File1", "/a");
        settings.setValue("Recent File List/File3", "/b");
        settings.setValue("Recent File List/File4", "/a");
        RecentFileList list;
        list.Load(settings);
        QCOMPARE(list.Count(), 2);
        list.Save(settings);
        QCOMPARE(settings.value("Recent File List/File1").toString(), QString("/a"));
        QCOMPARE(settings.value("Recent File List/File2").toString(), QString("/b"));
        QVERIFY(!settings.contains("Recent File List/File3"));
        QVERIFY(!settings.contains("Recent File List/File4"));
    }

    // Settings kept under the earlier organisation name move to the current ones once: the
    // recent files come along, a key the current settings already hold is kept, and the
    // earlier file is gone afterwards.
    void earlierSettingsMoveOnce() {
        QTemporaryDir dir;
        const QString earlierPath = dir.filePath("old/vorlan.conf");
        {
            QSettings earlier(earlierPath, QSettings::IniFormat);
            earlier.setValue("Recent File List/File1", "/old/a");
            earlier.setValue("Recent File List/File2", "/old/b");
            earlier.setValue("Kept/Value", "old");
        }
        QSettings settings(dir.filePath("new/vorlan.conf"), QSettings::IniFormat);
        settings.setValue("Kept/Value", "new");
        {
            QSettings earlier(earlierPath, QSettings::IniFormat);
            MoveEarlierSettings(earlier, settings);
        }
        RecentFileList list;
        list.Load(settings);
        QCOMPARE(list.Count(), 2);
        QCOMPARE(list.At(0), QString("/old/a"));
        QCOMPARE(list.At(1), QString("/old/b"));
        QCOMPARE(settings.value("Kept/Value").toString(), QString("new"));
        QVERIFY(!QFileInfo::exists(earlierPath));
        QVERIFY(!QFileInfo::exists(dir.filePath("old")));

        // Again (the next start): nothing left to move, nothing changed.
        list.Add("/new/c");
        list.Save(settings);
        QSettings earlier(earlierPath, QSettings::IniFormat);
        MoveEarlierSettings(earlier, settings);
        list.Load(settings);
        QCOMPARE(list.Count(), 3);
        QCOMPARE(list.At(0), QString("/new/c"));
    }
};

QTEST_GUILESS_MAIN(RecentFileListTest)
#include "RecentFileListTest.moc"
