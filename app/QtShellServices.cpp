#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "app/AppStrings.h"
#include "app/ShellServices.h"

bool QtShellServices::ShowMessage(QWidget* parent, const QString& text, UserPort::Buttons buttons) {
    const bool ask = buttons == UserPort::Buttons::OkCancel;
    QMessageBox box(ask ? QMessageBox::Question : QMessageBox::Warning,
                    QString::fromLatin1(AppStrings::kAppTitle), text,
                    ask ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, parent);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

ShellServices::SaveChoice QtShellServices::AskSaveChanges(QWidget* parent,
                                                          const QString& question) {
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(AppStrings::kAppTitle), question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveChoice::Save;
        case QMessageBox::Discard:
            return SaveChoice::Discard;
        default:
            return SaveChoice::Cancel;
    }
}

QString QtShellServices::AskOpenFileName(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Open"), QString(),
                                        QStringLiteral("All Files (*)"));
}

QString QtShellServices::AskSaveFileName(QWidget* parent, const QString& proposedName) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save As"), proposedName,
                                        QStringLiteral("All Files (*)"));
}

bool QtShellServices::OpenWithDesktop(const QString& path) {
    // On X11 and Wayland desktops this starts a detached opener (xdg-open or the portal) and
    // returns at once; false when there is none.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
