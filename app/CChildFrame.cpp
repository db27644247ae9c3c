#include "app/CChildFrame.h"

#include <QIcon>

CChildFrame::CChildFrame(ShellServices& services, const QString& title, const QString& pathName)
    : m_view(new CvorlanViewWidget(services)), m_pathName(pathName) {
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
