#pragma once

#include <QString>

// Titles of documents and the caption of the main window.
class DocumentTitles {
public:
    // quiver1, quiver2, ...: each new document takes the next number; closing one frees nothing.
    QString NextUntitled();

    // The title of a document opened from or saved to a file: the file's name without folders.
    static QString FromFile(const QString& path);

    // "vorlan" alone, or "vorlan - " and the title of the active document.
    static QString MainCaption(const QString& activeTitle);

private:
    int m_untitledCount = 0;
};
