#pragma once

#include <QMdiSubWindow>
#include <QString>
#include <functional>

#include "app/CvorlanViewWidget.h"

// The child window of one document: its caption is the document's title, and it remembers the
// file the document was opened from or saved to. Closing it asks first whether to save changes
// that are not saved yet.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT

public:
    // Saves the document of this window as Ctrl+S does; false when it was not saved.
    using SaveHandler = std::function<bool(CChildFrame&)>;

    CChildFrame(ShellServices& services, const QString& title, const QString& pathName,
                CvorlanDoc document, SaveHandler save);

    CvorlanViewWidget& View() { return *m_view; }

    // The document's title; the window shows it with "*" while there are unsaved changes.
    const QString& Title() const { return m_title; }
    const QString& PathName() const { return m_pathName; }
    // After a save: the file and the title taken from it.
    void SetPathName(const QString& pathName, const QString& title);

    // Asks whether to save changes that are not saved yet, and saves when told to. False when
    // the window must stay (Cancel, or a save that did not happen).
    bool AskToClose();
    // Closes the window without asking again; for Exit, once every window has agreed.
    void CloseAsked();

signals:
    // The document, its title or what can be undone may have changed.
    void DocumentChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void ShowTitle();

    ShellServices& m_services;
    QString m_title;
    CvorlanViewWidget* m_view;  // owned by this window
    QString m_pathName;
    SaveHandler m_save;
    bool m_asked = false;
};
