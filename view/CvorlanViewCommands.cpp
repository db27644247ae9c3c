#include "view/CvorlanView.h"

// The paint hook and the calculation commands; the input handlers live in CvorlanView.cpp.

void CvorlanView::OnDraw(DrawingSurface& dc, int clientWidth, int clientHeight) {
    if (!m_doc) {
        return;
    }
    m_doc->m_clientWidth = clientWidth;
    m_doc->m_clientHeight = clientHeight;
    m_doc->Draw(dc);
}

void CvorlanView::OnGenericDecomposition() {
    m_doc->GenericDecompositionCommand();
    m_port.RequestRepaint();
}

void CvorlanView::OnPerpRight() {
    m_doc->PerpendicularCommand(true);
    m_port.RequestRepaint();
}

void CvorlanView::OnPerpLeft() {
    m_doc->PerpendicularCommand(false);
    m_port.RequestRepaint();
}

void CvorlanView::OnGenericSS() {
    m_doc->GenericSSCommand();
    m_port.RequestRepaint();
}

void CvorlanView::OnTitsForm() {
    m_doc->TitsFormCommand();
    m_port.RequestRepaint();
}
