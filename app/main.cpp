#include <QApplication>
#include <QIcon>
#include <QSettings>

#include "app/AppStrings.h"
#include "app/CvorlanApp.h"
#include "app/SettingsMigration.h"
#include "app/ShellServices.h"
#include "document/FreedMemory.h"

int main(int argc, char* argv[]) {
    KeepFreedMemory();
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QString::fromLatin1(AppStrings::kSettingsOrganisation));
    QApplication::setApplicationName(QString::fromLatin1(AppStrings::kAppTitle));

    // Per user: on Linux ~/.config/vorlan/vorlan.conf
    QSettings settings;
    {
        QSettings earlier(QString::fromLatin1(AppStrings::kEarlierSettingsOrganisation),
                          QString::fromLatin1(AppStrings::kAppTitle));
        MoveEarlierSettings(earlier, settings);
    }
    QtShellServices services;
    CvorlanApp app(settings, services);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();  // the program itself
    if (!app.InitInstance(arguments)) {
        return 1;
    }
    return application.exec();
}
