// Edit > Copy results and Ctrl+C put the whole kept result log on the clipboard.

#include <QClipboard>
#include <QtTest>

#include "support/AppHarness.h"

class CopyResultsTest : public QObject {
    Q_OBJECT

private slots:
    void copiesTheWholeKeptLog_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Ctrl+C") << true;
        QTest::newRow("menu") << false;
    }

    void copiesTheWholeKeptLog() {
        QFETCH(bool, byKey);
        AppHarness h;
        QVERIFY(h.Start());
        QTest::mouseClick(&h.View(), Qt::LeftButton, {}, QPoint(60, 60));
        QVERIFY(h.Choose("Edit/Calculation status|Set dimension and calculate"));
        QTest::mouseClick(&h.View(), Qt::LeftButton, {}, QPoint(60, 60));
        QTest::keyClick(&h.View(), Qt::Key_2);
        for (int i = 0; i < 120; ++i) {  // far more than the view shows
            QVERIFY(h.Choose("Calculation|Tits form"));
        }
        QGuiApplication::clipboard()->clear();
        if (byKey) {
            QTest::keyClick(&h.View(), Qt::Key_C, Qt::ControlModifier);
        } else {
            QVERIFY(h.Choose("Edit/Calculation status|Copy results"));
        }
        const QStringList lines =
            QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 100);
        QVERIFY(lines.first().startsWith("21: "));
        QVERIFY(lines.last().startsWith("120: "));
        QCOMPARE(h.Doc().m_lineCount, 120);  // copying changes nothing
    }
};

QTEST_MAIN(CopyResultsTest)
#include "CopyResultsTest.moc"
