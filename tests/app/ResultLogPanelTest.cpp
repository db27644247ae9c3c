// The result log panel below the document windows holds the whole kept log of the active
// document, follows it as results arrive, switches with the active document and empties on reset.

#include <QClipboard>
#include <QPlainTextEdit>
#include <QtTest>

#include "app/ResultLogPanel.h"
#include "support/AppHarness.h"

namespace {

// One vertex in dimension mode with dimension `value`, then `runs` Tits form calculations.
bool Calculate(AppHarness& h, Qt::Key value, int runs) {
    QTest::mouseClick(&h.View(), Qt::LeftButton, {}, QPoint(60, 60));
    if (!h.Choose("Edit/Calculation status|Set dimension and calculate")) {
        return false;
    }
    QTest::mouseClick(&h.View(), Qt::LeftButton, {}, QPoint(60, 60));
    QTest::keyClick(&h.View(), value);
    for (int i = 0; i < runs; ++i) {
        if (!h.Choose("Calculation|Tits form")) {
            return false;
        }
    }
    return true;
}

QStringList PanelLines(AppHarness& h) {
    return h.Frame().LogPanel().Text().split('\n', Qt::SkipEmptyParts);
}

}  // namespace

class ResultLogPanelTest : public QObject {
    Q_OBJECT

private slots:
    void holdsEveryKeptLineInOrder() {
        AppHarness h;
        QVERIFY(h.Start());
        QVERIFY(Calculate(h, Qt::Key_2, 120));  // far more than the view shows
        const QStringList lines = PanelLines(h);
        QCOMPARE(lines.size(), 100);
        for (int i = 0; i < lines.size(); ++i) {
            QVERIFY2(lines[i].startsWith(QString("%1: ").arg(21 + i)), qPrintable(lines[i]));
        }
        QCOMPARE(h.Frame().LogPanel().Text().toStdString(), h.Doc().LogText());
    }

    // With text selected in the panel, Ctrl+C copies that text and not the whole log.
    void copiesTheSelection() {
        AppHarness h;
        QVERIFY(h.Start());
        QVERIFY(Calculate(h, Qt::Key_2, 4));
        auto* text = h.Frame().LogPanel().findChild<QPlainTextEdit*>();
        QVERIFY(text);
        text->setFocus();
        QTRY_VERIFY(text->hasFocus());
        QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_Down, Qt::ShiftModifier);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text().trimmed(), PanelLines(h).first());
        QVERIFY(PanelLines(h).first().startsWith("1: "));
    }

    void switchesWithTheActiveDocument() {
        AppHarness h;
        QVERIFY(h.Start());
        QVERIFY(Calculate(h, Qt::Key_2, 3));
        CChildFrame* first = h.Frame().ActiveChild();
        const QString firstLog = h.Frame().LogPanel().Text();
        QVERIFY(h.Choose("File|New"));
        QVERIFY(h.Frame().ActiveChild() != first);
        QCOMPARE(h.Frame().LogPanel().Text(), QString());
        QVERIFY(Calculate(h, Qt::Key_3, 1));
        QCOMPARE(PanelLines(h).size(), h.Doc().m_lineCount);
        QVERIFY(h.Frame().LogPanel().Text() != firstLog);
        QVERIFY(h.Choose("Window|1 quiver1"));
        QTRY_COMPARE(h.Frame().LogPanel().Text(), firstLog);
        h.Frame().ActiveChild()->CloseAsked();
        h.Frame().ActiveChild()->CloseAsked();
        QTRY_VERIFY(h.Frame().ActiveChild() == nullptr);
        QCOMPARE(h.Frame().LogPanel().Text(), QString());
    }

    // In sight from the start; Window > Result log hides it and shows it again, log and all.
    void windowMenuHidesAndShowsIt() {
        AppHarness h;
        QVERIFY(h.Start());
        QVERIFY(Calculate(h, Qt::Key_2, 2));
        ResultLogPanel& panel = h.Frame().LogPanel();
        QTRY_VERIFY(panel.isVisible());
        QVERIFY(h.Choose("Window|Result log"));
        QTRY_VERIFY(!panel.isVisible());
        QVERIFY(h.Choose("Window|Result log"));
        QTRY_VERIFY(panel.isVisible());
        QCOMPARE(panel.Text().toStdString(), h.Doc().LogText());
    }

    void resetEmptiesIt() {
        AppHarness h;
        QVERIFY(h.Start());
        QVERIFY(Calculate(h, Qt::Key_2, 5));
        QVERIFY(!h.Frame().LogPanel().Text().isEmpty());
        QVERIFY(h.Choose("Edit/Calculation status|Edit quiver"));
        QCOMPARE(h.Frame().LogPanel().Text(), QString());
    }
};

QTEST_MAIN(ResultLogPanelTest)
#include "ResultLogPanelTest.moc"
