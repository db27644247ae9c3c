#pragma once

#include <QMdiSubWindow>
#include <QString>

#include "app/CvorlanViewWidget.h"

// The child window of one document: its caption is the document's title, and it remembers the
// file the document was opened from or saved to. Closing it closes the document without a
// question, since a document has nothing to save.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT

public:
    CChildFrame(ShellServices& services, const QString& title, const QString& pathName);

    CvorlanViewWidget& View() { return *m_view; }

    QString Title() const { return windowTitle(); }
    const QString& PathName() const { return m_pathName; }
    // After a save: the file and the title taken from it.
    void SetPathName(const QString& pathName, const QString& title);

private:
    CvorlanViewWidget* m_view;  // owned by this window
    QString m_pathName;
};
