#pragma once

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "app/CvorlanApp.h"
#include "support/FakeShellServices.h"

// The whole application with scripted services and its own settings file in a temporary
// folder, so that tests never touch the user's settings.
class AppHarness {
public:
    AppHarness()
        : settings(dir.filePath("settings.ini"), QSettings::IniFormat), app(settings, services) {}

    // Starts the application and waits until its window is active and the document view, if
    // any, has the keyboard focus, so that shortcuts and keys reach it.
    bool Start(const QStringList& arguments = {}) {
        if (!app.InitInstance(arguments)) {
            return false;
        }
        Frame().activateWindow();
        if (!QTest::qWaitForWindowActive(&Frame())) {
            return false;
        }
        return Settle();
    }

    CMainFrame& Frame() { return *app.MainFrame(); }
    CvorlanViewWidget& View() { return Frame().ActiveChild()->View(); }
    CvorlanDoc& Doc() { return View().Document(); }

    // Gives the active view the focus and lets pending paints and activations happen.
    bool Settle() {
        if (CChildFrame* child = Frame().ActiveChild()) {
            child->View().setFocus();
            if (!QTest::qWaitFor([&] { return child->View().hasFocus(); })) {
                return false;
            }
        }
        QTest::qWait(50);
        return true;
    }

    // The menu-bar item at a path such as "Calculation|Perpendicular category|Right" (texts
    // without mnemonic marks and "\t" key part), or nullptr.
    QAction* MenuItem(const QString& path) {
        const QStringList parts = path.split(QLatin1Char('|'));
        QList<QAction*> actions = Frame().menuBar()->actions();
        QAction* found = nullptr;
        for (const QString& part : parts) {
            found = nullptr;
            for (QAction* action : actions) {
                if (action->isVisible() && action->text().section('\t', 0, 0).remove('&') == part) {
                    found = action;
                    break;
                }
            }
            if (!found) {
                return nullptr;
            }
            actions = found->menu() ? found->menu()->actions() : QList<QAction*>();
        }
        return found;
    }

    // Triggers a menu item as a click on it does; fails when it is missing or disabled.
    bool Choose(const QString& path) {
        QAction* item = MenuItem(path);
        if (!item || !item->isEnabled()) {
            return false;
        }
        item->trigger();
        return true;
    }

    QTemporaryDir dir;
    QSettings settings;
    FakeShellServices services;
    CvorlanApp app;
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
        }
        return false;
    }
};

// Adds one vertex with the mouse, which changes the document.
inline void AddVertex(AppHarness& h, QPoint at = QPoint(60, 60)) {
    QTest::mouseClick(&h.View(), Qt::LeftButton, {}, at);
    QVERIFY(h.Doc().IsModified());
}
