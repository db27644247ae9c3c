#include "view/CvorlanView.h"

#include "document/Messages.h"

// The paint hook and the calculation commands; the input handlers live in CvorlanView.cpp.

void CvorlanView::OnDraw(DrawingSurface& dc, int clientWidth, int clientHeight) {
    if (!m_doc) {
        return;
    }
    m_doc->m_clientWidth = clientWidth;
    m_doc->m_clientHeight = clientHeight;
    m_doc->Draw(dc);
}

namespace {

// Runs one calculation of the document and repaints, so that its lines appear.
template <typename Command>
void Calculate(CvorlanDoc* doc, UserPort& port, Command command) {
    if (!doc) {
        return;
    }
    if (doc->m_quiver->m_vertexCount > 0 && doc->LogIsFull()) {
        port.ShowMessage(Messages::LogFull(kMostLogCount), UserPort::Buttons::Ok);
        return;
    }
    command(*doc);
    port.RequestRepaint();
}

}  // namespace

void CvorlanView::OnGenericDecomposition() {
    Calculate(m_doc, m_port, [](CvorlanDoc& doc) { doc.GenericDecompositionCommand(); });
}

void CvorlanView::OnPerpRight() {
    Calculate(m_doc, m_port, [](CvorlanDoc& doc) { doc.PerpendicularCommand(true); });
}

void CvorlanView::OnPerpLeft() {
    Calculate(m_doc, m_port, [](CvorlanDoc& doc) { doc.PerpendicularCommand(false); });
}

void CvorlanView::OnGenericSS() {
    Calculate(m_doc, m_port, [](CvorlanDoc& doc) { doc.GenericSSCommand(); });
}

void CvorlanView::OnTitsForm() {
    Calculate(m_doc, m_port, [](CvorlanDoc& doc) { doc.TitsFormCommand(); });
}
