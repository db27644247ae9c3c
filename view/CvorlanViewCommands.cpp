#include "view/CvorlanView.h"

#include "document/Messages.h"
#include "view/DocumentDrawing.h"

// The paint hook and the calculation commands; the input handlers live in CvorlanView.cpp.

void CvorlanView::OnDraw(DrawingSurface& dc, int clientWidth, int clientHeight) {
    if (!m_doc) {
        return;
    }
    m_layout = DocumentDrawing(*m_doc, dc, m_layout).Draw(clientWidth, clientHeight);
}

void CvorlanView::OnCalculation(Calculation calculation) {
    if (!m_doc) {
        return;
    }
    if (m_doc->m_quiver->m_vertexCount > 0 && m_doc->LogIsFull()) {
        m_port.ShowMessage(Messages::LogFull(kMostLogCount), UserPort::Buttons::Ok);
        return;
    }
    m_doc->RunCalculation(calculation, m_layout.lineChars);
    m_port.RequestRepaint();  // so that its lines appear
}
