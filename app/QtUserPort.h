#pragma once

#include "app/ShellServices.h"
#include "document/UserPort.h"

class QWidget;

// The port of one view: boxes through the shell's services, owned by the view's window, and
// repaints as a Qt update of the whole view (Qt erases the background before painting).
class QtUserPort : public UserPort {
public:
    QtUserPort(QWidget& view, ShellServices& services) : m_view(view), m_services(services) {}

    bool ShowMessage(const std::string& text, Buttons buttons) override;
    void RequestRepaint() override;

private:
    QWidget& m_view;
    ShellServices& m_services;
};
