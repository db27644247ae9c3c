/*
 * Passes the view's messages and repaint requests to Qt; update() only queues a paint, so
 * RequestRepaint returns before anything is drawn.
 */
#include "app/QtUserPort.h"

#include <QWidget>

bool QtUserPort::ShowMessage(const std::string& text, Buttons buttons) {
    return m_services.ShowMessage(&m_view, QString::fromStdString(text), buttons);
}

void QtUserPort::RequestRepaint() {
    m_view.update();
}
