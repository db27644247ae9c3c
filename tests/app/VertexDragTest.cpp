// Dragging a vertex with the mouse in the window, against the click that asks for an arrow.

#include <QtTest>

#include "support/AppHarness.h"

// Both rows send the same press, two moves and release, and differ only in where the button is let
// go. Released where it was pressed, the vertex stays and one question appears; released
// elsewhere, it moves and nothing is asked.
class VertexDragTest : public QObject {
    Q_OBJECT

private slots:
    void dragMovesClickAsks_data() {
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<int>("questions");
        QTest::newRow("click") << QPoint(60, 60) << QPoint(60, 60) << 1;
        QTest::newRow("drag") << QPoint(160, 220) << QPoint(160, 220) << 0;
    }

    void dragMovesClickAsks() {
        QFETCH(QPoint, release);
        QFETCH(QPoint, position);
        QFETCH(int, questions);
        AppHarness h;
        QVERIFY(h.Start());
        QTest::mouseClick(&h.View(), Qt::LeftButton, {}, QPoint(60, 60));  // adds vertex 1
        h.services.messages.clear();
        h.services.answerOk = false;  // the arrow question, if asked, is cancelled

        QTest::mousePress(&h.View(), Qt::LeftButton, {}, QPoint(60, 60));
        // The halfway point, (110, 140) for the drag row, makes the drag arrive in two moves.
        QTest::mouseMove(&h.View(), (QPoint(60, 60) + release) / 2);
        QTest::mouseMove(&h.View(), release);
        QTest::mouseRelease(&h.View(), Qt::LeftButton, {}, release);

        QCOMPARE(QPoint(h.Doc().m_x[0], h.Doc().m_y[0]), position);
        QCOMPARE(h.services.messages.size(), questions);
        if (questions == 0) {
            // The lowest extent follows the moved vertex.
            QCOMPARE(h.Doc().m_maxY, 220);
            QTest::keyClick(&h.View(), Qt::Key_Z, Qt::ControlModifier);
            // One undo returns to the start, not to the halfway point, so the whole drag is one
            // step.
            QCOMPARE(QPoint(h.Doc().m_x[0], h.Doc().m_y[0]), QPoint(60, 60));
        }
    }
};

QTEST_MAIN(VertexDragTest)
#include "VertexDragTest.moc"
