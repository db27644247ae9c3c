// Closing a document window or the program with changes that are not saved: the question,
// and what each answer does to the window and the file.

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "support/AppHarness.h"

using SaveChoice = ShellServices::SaveChoice;
// Each test but the last starts a whole application in an AppHarness, scripts the answers its
// services will give, closes a window or the program, and compares the recorded questions with the
// windows and files that are left. The answers must be in place before the close, because they are
// taken from the front of their lists while it runs. Rows from a _data slot reach the slot of the
// same name through QFETCH, so column names and types must agree in both. The last test puts the
// real message box in place of the script.
Q_DECLARE_METATYPE(SaveChoice)

namespace {

// A file that cannot be opened reads as empty, so a contains() check on it fails instead of
// needing its own error path.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class SaveChangesTest : public QObject {
    Q_OBJECT

private slots:
    void closingAskedDocument_data() {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QList<SaveChoice>>("choices");
        QTest::addColumn<QString>("saveAs");  // the file chooser's answer; "" cancels it
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("written");
        QTest::addColumn<int>("messages");
        const QList<SaveChoice> none;
        QTest::newRow("unchanged") << false << none << "" << true << false << 0;
        QTest::newRow("discard") << true << QList{SaveChoice::Discard} << "" << true << false << 0;
        QTest::newRow("cancel") << true << QList{SaveChoice::Cancel} << "" << false << false << 0;
        QTest::newRow("save") << true << QList{SaveChoice::Save} << "saved.qv" << true << true << 0;
        // Save is chosen but the chooser's script is empty, which counts as cancelling it: the
        // window stays open and no error is shown.
        QTest::newRow("save, no name")
            << true << QList{SaveChoice::Save} << "" << false << false << 0;
        // The folder "missing" is not created in the temporary directory, so the write cannot
        // succeed; one message is expected and the window stays.
        QTest::newRow("save fails")
            << true << QList{SaveChoice::Save} << "missing/saved.qv" << false << false << 1;
    }

    void closingAskedDocument() {
        QFETCH(bool, change);
        QFETCH(QList<SaveChoice>, choices);
        QFETCH(QString, saveAs);
        QFETCH(bool, closed);
        QFETCH(bool, written);
        QFETCH(int, messages);
        AppHarness h;
        QVERIFY(h.Start());
        if (change) {
            AddVertex(h);
        }
        // AddVertex leaves its own "Add Vertex?" question in the list; without clearing it the
        // count below would be one too high.
        h.services.messages.clear();
        h.services.saveChoices = choices;
        // An empty saveAs gives an empty path, for which QFileInfo::exists() is false, so those
        // rows also fit the check on "written".
        const QString path = saveAs.isEmpty() ? QString() : h.dir.filePath(saveAs);
        if (!path.isEmpty()) {
            h.services.saveAnswers = {path};
        }
        // QPointer turns null when the window is deleted, so the checks after the close never
        // follow a dangling pointer.
        QPointer<CChildFrame> child = h.Frame().ActiveChild();

        // close() returns false when the window refuses the close event, which is how a cancelled
        // or failed save shows here.
        const bool accepted = child->close();

        QCOMPARE(accepted, closed);
        QCOMPARE(h.services.saveChangesQuestions,
                 change ? QStringList({"Save changes to quiver1?"}) : QStringList());
        QCOMPARE(h.services.messages.size(), messages);
        QCOMPARE(QFileInfo::exists(path), written);
        if (closed) {
            // The window may be deleted only once the event loop runs again, so this check
            // retries.
            QTRY_VERIFY(child.isNull());
        } else {
            QVERIFY(child && child->isVisible());
            QVERIFY(h.Doc().IsModified());  // the work is still there
            QCOMPARE(h.Doc().m_quiver->m_vertexCount, 1);
        }
        if (written) {
            // Reading the file back proves its content, not just its existence. h.Doc() looks up
            // the active window on each call, so it now gives the reopened document.
            QVERIFY(h.app.OpenDocumentFile(path));
            QCOMPARE(h.Doc().m_quiver->m_vertexCount, 1);
        }
    }

    // Exit asks about every changed document, and Cancel on any of them keeps the program.
    void exitAsksAboutChangedDocuments_data() {
        QTest::addColumn<QList<SaveChoice>>("choices");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("exited");
        QTest::newRow("discard both")
            << QList{SaveChoice::Discard, SaveChoice::Discard}
            << QStringList({"Save changes to quiver1?", "Save changes to saved.qv?"}) << true;
        QTest::newRow("save both")
            << QList{SaveChoice::Save, SaveChoice::Save}
            << QStringList({"Save changes to quiver1?", "Save changes to saved.qv?"}) << true;
        // A script of one answer is enough: a further question would get Discard from the fake,
        // and the list of questions would then differ.
        QTest::newRow("cancel first")
            << QList{SaveChoice::Cancel} << QStringList({"Save changes to quiver1?"}) << false;
        QTest::newRow("cancel second")
            << QList{SaveChoice::Discard, SaveChoice::Cancel}
            << QStringList({"Save changes to quiver1?", "Save changes to saved.qv?"}) << false;
    }

    void exitAsksAboutChangedDocuments() {
        QFETCH(QList<SaveChoice>, choices);
        QFETCH(QStringList, questions);
        QFETCH(bool, exited);
        AppHarness h;
        QVERIFY(h.Start());
        AddVertex(h);                   // quiver1, never saved
        QVERIFY(h.Choose("File|New"));  // quiver2, unchanged: no question
        // Settle gives the new window's view the focus, which the keys sent later depend on.
        QVERIFY(h.Settle());
        QVERIFY(h.Choose("File|New"));
        QVERIFY(h.Settle());
        AddVertex(h);  // quiver3, saved as saved.qv and changed again
        const QString saved = h.dir.filePath("saved.qv");
        h.services.saveAnswers = {saved};
        QTest::keyClick(&h.View(), Qt::Key_S, Qt::ControlModifier);
        // The second vertex lies away from the one at (60, 60), so the click lands on empty space;
        // its x of 200 later marks the newer content of saved.qv.
        AddVertex(h, QPoint(200, 60));
        const QString first = h.dir.filePath("first.qv");
        // Only one name is supplied for Exit, since quiver1 is the only changed document without a
        // file. The earlier answer was used up by Ctrl+S.
        h.services.saveAnswers = {first};
        h.services.saveChoices = choices;
        // Qt by default quits the application when its last window closes, which must not happen
        // while tests are still to run.
        qApp->setQuitOnLastWindowClosed(false);

        QVERIFY(h.Choose("File|Exit"));

        QCOMPARE(h.services.saveChangesQuestions, questions);
        QCOMPARE(h.Frame().isVisible(), !exited);
        if (exited) {
            QTRY_VERIFY(h.Frame().Children().isEmpty());
        } else {
            QVERIFY(!h.Frame().Children().isEmpty());
        }
        if (choices.count(SaveChoice::Save) == 2) {
            // The saved document goes to its own file without asking for a name again.
            QCOMPARE(h.services.saveProposals, QStringList({"quiver3", "quiver1"}));
            QVERIFY(ReadFile(first).contains("\"x\": 60"));
            // Ctrl+S wrote saved.qv before the vertex at x 200 existed, so finding it shows that
            // Exit wrote the file again.
            QVERIFY(ReadFile(saved).contains("\"x\": 200"));
        }
    }

    // The real box: its text, its three buttons, and the answer each gives.
    void saveChangesBox_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<SaveChoice>("choice");
        QTest::newRow("save") << int(QMessageBox::Save) << SaveChoice::Save;
        QTest::newRow("discard") << int(QMessageBox::Discard) << SaveChoice::Discard;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << SaveChoice::Cancel;
    }

    void saveChangesBox() {
        QFETCH(int, button);
        QFETCH(SaveChoice, choice);
        QtShellServices services;
        QWidget owner;
        owner.show();
        // AskSaveChanges does not return until the box is answered, so the click is queued first
        // and runs inside the box's own event loop.
        QTimer::singleShot(0, [button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->text(), QString("Save changes to quiver7?"));
            QCOMPARE(box->windowTitle(), QString("vorlan"));
            QCOMPARE(box->buttons().size(), 3);
            box->button(QMessageBox::StandardButton(button))->click();
        });
        QCOMPARE(services.AskSaveChanges(&owner, "Save changes to quiver7?"), choice);
    }
};

QTEST_MAIN(SaveChangesTest)
#include "SaveChangesTest.moc"
