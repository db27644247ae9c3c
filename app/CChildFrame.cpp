#include "app/CChildFrame.h"

#include <QCloseEvent>
#include <QIcon>

#include "document/Messages.h"

CChildFrame::CChildFrame(ShellServices& services, const QString& title, const QString& pathName,
                         CvorlanDoc document, SaveHandler save)
    : m_services(services),
      m_view(new CvorlanViewWidget(services, std::move(document))),
      m_pathName(pathName),
      m_save(std::move(save)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(m_view);
    setWindowTitle(title);
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/quiver-16.png"));
    icon.addFile(QStringLiteral(":/icons/quiver-32.png"));
    setWindowIcon(icon);
    setFocusProxy(m_view);
}

void CChildFrame::SetPathName(const QString& pathName, const QString& title) {
    m_pathName = pathName;
    setWindowTitle(title);
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    if (m_view->Document().IsModified()) {
        const QString question =
            QString::fromStdString(Messages::SaveChangesQuestion(Title().toStdString()));
        switch (m_services.AskSaveChanges(this, question)) {
            case ShellServices::SaveChoice::Save:
                // A save that is cancelled or fails keeps the window, and so the work.
                if (!m_save(*this)) {
                    event->ignore();
                    return;
                }
                break;
            case ShellServices::SaveChoice::Discard:
                break;
            case ShellServices::SaveChoice::Cancel:
                event->ignore();
                return;
        }
    }
    QMdiSubWindow::closeEvent(event);
}
