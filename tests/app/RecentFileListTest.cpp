// The recent-file list on its own: order, length, menu texts and the settings store.

#include <QtTest>

#include "app/RecentFileList.h"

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
};

QTEST_GUILESS_MAIN(RecentFileListTest)
#include "RecentFileListTest.moc"
