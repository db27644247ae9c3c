// Each item of the two document popups, chosen from the menu bar, reaches its command.

#include <QtTest>

#include "support/AppHarness.h"

class CalculationMenuTest : public QObject {
    Q_OBJECT

private:
    // Draws the quiver 1 -> 2 with the mouse and types the dimension vector (top, bottom).
    static void DrawArrowAndType(AppHarness& h, const QString& top, const QString& bottom) {
        const QPoint upper(100, 60), lower(100, 160);
        for (const QPoint& at : {upper, lower, upper, lower}) {
            QTest::mouseClick(&h.View(), Qt::LeftButton, {}, at);
        }
        QVERIFY(h.Choose("Edit/Calculation status|Set dimension and calculate"));
        QTest::mouseClick(&h.View(), Qt::LeftButton, {}, upper);
        QTest::keyClicks(&h.View(), top);
        QTest::mouseClick(&h.View(), Qt::LeftButton, {}, lower);
        QTest::keyClicks(&h.View(), bottom);
    }

    static QStringList LogLines(CvorlanDoc& doc) {
        QStringList lines;
        for (int k = 0; k < doc.m_lineCount; ++k) {
            lines.append(QString::fromStdString(doc.LogLine(k)));
        }
        return lines;
    }

private slots:
    void itemAppendsItsResult_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dimension");
        QTest::addColumn<QString>("line");
        QTest::newRow("Tits form") << "Calculation|Tits form"
                                   << "2,1"
                                   << "1: Tits form of (2,1) = 3";
        QTest::newRow("Generic") << "Calculation|Generic decomposition"
                                 << "2,1"
                                 << "1: Generic (2,1)=(1,0)+(1,1)";
        QTest::newRow("Right") << "Calculation|Perpendicular category|Right"
                               << "1,1"
                               << "1: RPerpCtgry of (1,1)=(0,1)";
        QTest::newRow("Left") << "Calculation|Perpendicular category|Left"
                              << "1,1"
                              << "1: LPerpCtgry of (1,1)=(1,0)";
        QTest::newRow("GenericSS") << "Calculation|Generic locally s.s. decomposition"
                                   << "2,1"
                                   << "1: GenericSS (2,1)=(0,1)+2*(1,0)";
    }

    void itemAppendsItsResult() {
        QFETCH(QString, item);
        QFETCH(QString, dimension);
        QFETCH(QString, line);
        AppHarness h;
        QVERIFY(h.Start());
        DrawArrowAndType(h, dimension.section(',', 0, 0), dimension.section(',', 1, 1));
        QVERIFY(h.Settle());
        PaintCounter paints(h.View());

        QVERIFY(h.Choose(item));

        QCOMPARE(LogLines(h.Doc()), QStringList({line}));
        QCOMPARE(h.Doc().m_selected, -1);
        QTRY_VERIFY(paints.count > 0);
    }

    // The calculation items work in edit mode too; "Edit quiver" then starts afresh.
    void editQuiverClearsResultsAndDimension() {
        AppHarness h;
        QVERIFY(h.Start());
        DrawArrowAndType(h, "2", "1");
        QVERIFY(h.Choose("Edit/Calculation status|Edit quiver"));
        QCOMPARE(h.Doc().m_mode, 0);
        QCOMPARE(h.Doc().m_dimText, std::string("(0,0)"));
        QVERIFY(h.Choose("Calculation|Tits form"));
        QVERIFY(h.Choose("Calculation|Tits form"));
        QCOMPARE(LogLines(h.Doc()),
                 QStringList({"1: Tits form of (0,0) = 0", "2: Tits form of (0,0) = 0"}));
        QVERIFY(h.Choose("Edit/Calculation status|Edit quiver"));
        QCOMPARE(h.Doc().m_lineCount, 0);
    }

    // Commands go to the active document only.
    void commandsReachActiveDocumentOnly() {
        AppHarness h;
        QVERIFY(h.Start());
        DrawArrowAndType(h, "2", "1");
        CvorlanDoc& first = h.Doc();
        QVERIFY(h.Choose("File|New"));
        QVERIFY(h.Settle());
        QVERIFY(&h.Doc() != &first);
        QVERIFY(h.Choose("Calculation|Tits form"));
        QCOMPARE(first.m_lineCount, 0);
        QCOMPARE(h.Doc().m_lineCount, 0);  // an empty quiver: nothing to calculate
    }
};

QTEST_MAIN(CalculationMenuTest)
#include "CalculationMenuTest.moc"
