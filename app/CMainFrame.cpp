#include "app/CMainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include "app/CommandRouting.h"
#include "app/CvorlanApp.h"
#include "app/DocumentFiles.h"
#include "app/DocumentTitles.h"

CMainFrame::CMainFrame(CvorlanApp& app) : m_app(app), m_mdiArea(new QMdiArea(this)) {
    // Caption, sizing border and minimize and maximize boxes, but no window menu: File > Exit
    // ends the program.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinMaxButtonsHint);
    QIcon icon;
    for (const char* size : {"16", "32", "48"}) {
        icon.addFile(QStringLiteral(":/icons/vorlan-%1.png").arg(QLatin1String(size)));
    }
    setWindowIcon(icon);
    setCentralWidget(m_mdiArea);
    resize(FirstSize());

    m_noDocumentMenus = BuildMenus(NoDocumentMenu());
    m_documentMenus = BuildMenus(DocumentMenu());
    for (const Accelerator& accelerator : AcceleratorTable()) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(QString::fromLatin1(accelerator.keys)));
        action->setShortcutContext(Qt::WindowShortcut);
        // Always enabled, so that the key is taken even when its command has no handler.
        const int command = accelerator.command;
        connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
        addAction(action);
    }

    m_activation =
        connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::UpdateMenus);
    UpdateMenus();
}

CMainFrame::~CMainFrame() {
    // The area reports activation changes while it is torn down, into a half-destroyed frame.
    disconnect(m_activation);
    for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
        disconnect(window, nullptr, this, nullptr);
    }
}

QSize CMainFrame::FirstSize() const {
    // The window with its frame must fit the screen's free area, whatever the scale factor;
    // a tenth is left for the frame and the desktop's panels.
    const QSize wanted(960, 680);
    const QScreen* shown = screen();
    if (!shown) {
        return wanted;
    }
    return wanted.boundedTo(shown->availableGeometry().size() * 0.9);
}

QList<QMenu*> CMainFrame::BuildMenus(std::span<const MenuEntry> table) {
    QList<QMenu*> popups;
    QMenu* popup = nullptr;
    QMenu* submenu = nullptr;
    for (const MenuEntry& entry : table) {
        const QString text = entry.text ? QString::fromLatin1(entry.text) : QString();
        switch (entry.row) {
            case MenuRow::Popup:
                popup = new QMenu(text, this);
                popups.append(popup);
                break;
            case MenuRow::Separator:
                popup->addSeparator();
                break;
            case MenuRow::Submenu:
                submenu = popup->addMenu(text);
                break;
            case MenuRow::SubmenuItem:
                AddCommandItem(*submenu, text, entry.command);
                break;
            case MenuRow::Item:
                if (entry.command == ID_FILE_MRU_FILE1) {
                    // The place of the recent-file list: one item per entry, shown as needed.
                    m_recentPlaceholder = text;
                    for (int i = 0; i < kRecentFileCount; ++i) {
                        m_recentItems[i] = AddCommandItem(*popup, text, ID_FILE_MRU_FILE1 + i);
                    }
                } else {
                    AddCommandItem(*popup, text, entry.command);
                }
                break;
        }
    }
    return popups;
}

QAction* CMainFrame::AddCommandItem(QMenu& menu, const QString& text, int command) {
    QAction* action = menu.addAction(text);
    action->setData(command);
    connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    m_commandItems.append(action);
    return action;
}

QList<CChildFrame*> CMainFrame::Children() const {
    QList<CChildFrame*> children;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        auto* child = qobject_cast<CChildFrame*>(window);
        if (child && !child->isHidden()) {
            children.append(child);
        }
    }
    return children;
}

CChildFrame* CMainFrame::ActiveChild() const {
    // The area has no active window while the main window itself is inactive (behind a box,
    // or not shown yet); the document window used last is still the active document then. A
    // window being closed is hidden first and no longer counts.
    QMdiSubWindow* current = m_mdiArea->currentSubWindow();
    if (current && !current->isHidden()) {
        return qobject_cast<CChildFrame*>(current);
    }
    const QList<QMdiSubWindow*> history =
        m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        if (!(*it)->isHidden()) {
            return qobject_cast<CChildFrame*>(*it);
        }
    }
    return nullptr;
}

CChildFrame& CMainFrame::CreateChild(const QString& title, const QString& pathName,
                                     CvorlanDoc document) {
    auto* child = new CChildFrame(m_app.Services(), title, pathName, std::move(document),
                                  [this](CChildFrame& frame) { return SaveDocument(frame); });
    m_mdiArea->addSubWindow(child);
    connect(child, &QObject::destroyed, this, &CMainFrame::UpdateMenus, Qt::QueuedConnection);
    connect(child, &QMdiSubWindow::windowStateChanged, this, &CMainFrame::UpdateMenus,
            Qt::QueuedConnection);
    child->show();
    m_mdiArea->setActiveSubWindow(child);
    child->View().setFocus();
    UpdateMenus();
    return *child;
}

void CMainFrame::UpdateMenus() {
    CChildFrame* active = ActiveChild();
    const bool documentActive = active != nullptr;
    const QList<QMenu*>* wanted = documentActive ? &m_documentMenus : &m_noDocumentMenus;
    if (wanted != m_shownMenus) {
        // clear() only takes the popups off the bar; they belong to this window.
        menuBar()->clear();
        for (QMenu* menu : *wanted) {
            menuBar()->addMenu(menu);
        }
        m_shownMenus = wanted;
    }

    const RecentFileList& recent = m_app.RecentFiles();
    for (QAction* item : m_commandItems) {
        item->setEnabled(IsCommandEnabled(item->data().toInt(), documentActive, recent.Count()));
    }
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* item = m_recentItems[i];
        if (recent.Count() == 0) {
            item->setText(m_recentPlaceholder);  // greyed, as the enabled state says
            item->setVisible(i == 0);
        } else {
            item->setVisible(i < recent.Count());
            if (i < recent.Count()) {
                item->setText(recent.MenuText(i));
            }
        }
    }
    // A maximized document window adds " - [title]" to the caption itself.
    const bool maximized = documentActive && active->isMaximized();
    setWindowTitle(
        DocumentTitles::MainCaption(documentActive && !maximized ? active->Title() : QString()));
}

void CMainFrame::OnCommand(int command) {
    CChildFrame* child = ActiveChild();
    if (!IsCommandEnabled(command, child != nullptr, m_app.RecentFiles().Count())) {
        return;
    }
    switch (TargetOf(command)) {
        case CommandTarget::View:
            child->View().OnCommand(command);
            break;
        case CommandTarget::Document:
            if (command == ID_FILE_SAVE) {
                SaveDocument(*child);
            } else {
                child->close();
            }
            break;
        case CommandTarget::Application:
            m_app.OnCommand(command);
            break;
        case CommandTarget::MainFrame:
        case CommandTarget::Nobody:
            // The help keys would start a help system of their own, which this program has
            // not; its manual is under Help Topics.
            break;
    }
}

bool CMainFrame::SaveDocument(CChildFrame& child) {
    QString path = child.PathName();
    if (path.isEmpty()) {
        path = m_app.Services().AskSaveFileName(this, child.Title());
        if (path.isEmpty()) {
            return false;
        }
    }
    QString message;
    if (!DocumentFiles::Save(path, child.View().Document(), message)) {
        m_app.Services().ShowMessage(this, message, UserPort::Buttons::Ok);
        return false;
    }
    child.SetPathName(path, DocumentTitles::FromFile(path));
    m_app.AddToRecentFileList(path);
    UpdateMenus();
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Exit, or the desktop closing the window: each document with unsaved changes is asked
    // about in turn, and Cancel on any of them keeps the program running with every window as
    // it was. So all are asked before any is closed.
    const QList<CChildFrame*> children = Children();
    for (CChildFrame* child : children) {
        m_mdiArea->setActiveSubWindow(child);
        if (!child->AskToClose()) {
            event->ignore();
            return;
        }
    }
    for (CChildFrame* child : children) {
        child->CloseAsked();
    }
    m_app.SaveSettings();
    event->accept();
}
