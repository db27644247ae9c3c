// Undo and redo in the window: the keys, the Edit items and their enabled state, and the star
// of unsaved changes, which goes when undo reaches the saved document.

#include <QtTest>

#include "support/AppHarness.h"

namespace {

// Changes are built up by clicks and typed digits, then taken back and restored through keys and
// menu items, with the document, the items' state and the title checked along the way. The steps
// of a test depend on each other: keysUndoAndRedo goes from two vertices to none and up to two
// again, and each check relies on the count reached before it.
void Click(AppHarness& h, QPoint at) {
    QTest::mouseClick(&h.View(), Qt::LeftButton, {}, at);
}

// A missing item counts as disabled, so a negative check has meaning only because the same path is
// also found enabled elsewhere in the test.
bool Enabled(AppHarness& h, const QString& path) {
    QAction* item = h.MenuItem(path);
    return item && item->isEnabled();
}

}  // namespace

class UndoKeysTest : public QObject {
    Q_OBJECT

private slots:
    void keysUndoAndRedo_data() {
        QTest::addColumn<int>("undoKey");
        QTest::addColumn<int>("undoModifiers");
        QTest::addColumn<int>("redoKey");
        QTest::addColumn<int>("redoModifiers");
        QTest::newRow("Ctrl+Z, Ctrl+Y") << int(Qt::Key_Z) << int(Qt::ControlModifier)
                                        << int(Qt::Key_Y) << int(Qt::ControlModifier);
        QTest::newRow("Alt+Backspace, Ctrl+Shift+Z")
            << int(Qt::Key_Backspace) << int(Qt::AltModifier) << int(Qt::Key_Z)
            << int(Qt::ControlModifier | Qt::ShiftModifier);
    }

    void keysUndoAndRedo() {
        QFETCH(int, undoKey);
        QFETCH(int, undoModifiers);
        QFETCH(int, redoKey);
        QFETCH(int, redoModifiers);
        AppHarness h;
        QVERIFY(h.Start());
        QVERIFY(!Enabled(h, "Edit/Calculation status|Undo"));
        Click(h, QPoint(60, 60));
        // This point is 140 pixels from the first, so it adds a second vertex instead of touching
        // the first one.
        Click(h, QPoint(200, 60));
        QVERIFY(Enabled(h, "Edit/Calculation status|Undo"));
        QVERIFY(!Enabled(h, "Edit/Calculation status|Redo"));

        QTest::keyClick(&h.View(), Qt::Key(undoKey), Qt::KeyboardModifiers(undoModifiers));
        QCOMPARE(h.Doc().m_quiver->m_vertexCount, 1);
        QVERIFY(Enabled(h, "Edit/Calculation status|Redo"));
        QTest::keyClick(&h.View(), Qt::Key(undoKey), Qt::KeyboardModifiers(undoModifiers));
        QCOMPARE(h.Doc().m_quiver->m_vertexCount, 0);
        // With both additions undone the document equals its starting state, so the star is gone
        // although it was never written to a file.
        QCOMPARE(h.Frame().ActiveChild()->windowTitle(), QString("quiver1"));  // as saved
        QVERIFY(!Enabled(h, "Edit/Calculation status|Undo"));

        QTest::keyClick(&h.View(), Qt::Key(redoKey), Qt::KeyboardModifiers(redoModifiers));
        QCOMPARE(h.Doc().m_quiver->m_vertexCount, 1);
        QCOMPARE(h.Frame().ActiveChild()->windowTitle(), QString("quiver1*"));
        // The second redo goes through the menu, so both routes are shown to work on the same
        // history.
        QVERIFY(h.Choose("Edit/Calculation status|Redo"));
        QCOMPARE(h.Doc().m_quiver->m_vertexCount, 2);
        // Redo must bring back the position as well as the count: the second vertex was placed at
        // x 200.
        QCOMPARE(h.Doc().m_x[1], 200);
        QCOMPARE(h.services.messages.size(), 2);  // the two "Add Vertex?" questions only
    }

    // Typed digits are undone one by one in dimension mode; the calculation's line stays.
    void undoTypingKeepsTheLog() {
        AppHarness h;
        QVERIFY(h.Start());
        Click(h, QPoint(60, 60));
        QVERIFY(h.Choose("Edit/Calculation status|Set dimension and calculate"));
        // Adding the vertex could be undone before, but entering dimension mode leaves nothing to
        // undo until a digit is typed.
        QVERIFY(!Enabled(h, "Edit/Calculation status|Undo"));
        Click(h, QPoint(60, 60));
        QTest::keyClicks(&h.View(), "12");
        QVERIFY(h.Choose("Calculation|Tits form"));
        // The text went from "(1)" to "(12)", one step for each digit, so a single undo gives
        // "(1)" even though a calculation ran in between.
        QVERIFY(h.Choose("Edit/Calculation status|Undo"));
        QCOMPARE(h.Doc().m_dimText, std::string("(1)"));
        QCOMPARE(h.Doc().m_lineCount, 1);
        QCOMPARE(h.Doc().m_mode, Mode::SetDimension);
    }
};

QTEST_MAIN(UndoKeysTest)
#include "UndoKeysTest.moc"
