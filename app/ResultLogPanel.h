#pragma once

#include <QDockWidget>

class CvorlanDoc;
class QPlainTextEdit;

// The "Result log" panel below the document windows: the whole kept result log of the active
// document, read-only, to scroll back through, select and copy. It follows the newest line
// unless the user has scrolled back, and is empty while no document is active.
class ResultLogPanel : public QDockWidget {
    Q_OBJECT

public:
    explicit ResultLogPanel(QWidget* parent);

    // Shows the log of `document` (nullptr: none); cheap when nothing changed.
    void ShowLog(const CvorlanDoc* document);

    QString Text() const;

    // The height it starts with: its title and about six lines.
    int StartHeight() const;

protected:
    // Ctrl+C (and Ctrl+Insert) with text selected copies that text, not the whole log as the
    // window's accelerator would.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* m_text;  // owned by this panel
    const CvorlanDoc* m_shown = nullptr;
};
