/*
 * Makes the titles of new and stored documents and joins the active one to the program's name for
 * the main caption.
 */
#include "app/DocumentTitles.h"

#include <QFileInfo>

#include "app/AppStrings.h"

QString DocumentTitles::NextUntitled() {
    // Counted up before use, so the first number is 1.
    ++m_untitledCount;
    return QString::fromLatin1(AppStrings::kDocumentBaseName) + QString::number(m_untitledCount);
}

QString DocumentTitles::FromFile(const QString& path) {
    return QFileInfo(path).fileName();
}

QString DocumentTitles::MainCaption(const QString& activeTitle) {
    const QString app = QString::fromLatin1(AppStrings::kAppTitle);
    return activeTitle.isEmpty() ? app : app + " - " + activeTitle;
}
