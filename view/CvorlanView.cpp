#include "view/CvorlanView.h"

#include "document/Messages.h"

// The input handlers: every question, refusal, change and repaint request in the order the user
// sees them. Each talks to the user only through the port.

namespace {

constexpr int kBackspace = 8;
constexpr int kTypingLimit = 1000000;  // a digit is appended only below this: at most 7 digits

using Buttons = UserPort::Buttons;

int VertexCount(const CvorlanDoc& doc) {
    return doc.m_quiver ? doc.m_quiver->m_vertexCount : 0;
}

// A vertex clicked in edit mode: completes a pending arrow, or offers to start one there.
void ClickVertexToEdit(CvorlanDoc& doc, UserPort& port, int v) {
    const int tail = doc.m_arrowTail;
    if (tail >= 0) {
        if (!doc.m_quiver->AddArrow(tail, v)) {
            // The store refuses a full row too; the user must learn which limit was hit.
            const bool rowFull = tail != v && doc.m_quiver->ArrowCount(tail) >= kMaxArrowsPerVertex;
            port.ShowMessage(rowFull ? Messages::TooManyArrows() : Messages::kOrientedCycles,
                             Buttons::Ok);
        }
        doc.m_arrowTail = -1;
        port.RequestRepaint();
        return;
    }
    if (port.ShowMessage(Messages::kAddArrowQuestion, Buttons::OkCancel)) {
        doc.m_arrowTail = v;
    }
    port.RequestRepaint();
}

// Empty space clicked in edit mode: offers a new vertex there.
void ClickSpaceToEdit(CvorlanDoc& doc, UserPort& port, int x, int y) {
    if (VertexCount(doc) >= kMaxVertices) {
        port.ShowMessage(Messages::TooManyVertices(), Buttons::Ok);
        port.RequestRepaint();
        return;
    }
    if (doc.m_arrowTail >= 0) {
        return;  // the arrow start stays pending until a vertex is clicked
    }
    if (!port.ShowMessage(Messages::kAddVertexQuestion, Buttons::OkCancel)) {
        return;
    }
    if (!doc.AddVertexAt(x, y)) {
        port.ShowMessage(Messages::kTooClose, Buttons::Ok);
        return;
    }
    port.RequestRepaint();
}

}  // namespace

void CvorlanView::OnLButtonDown(int x, int y) {
    if (!m_doc) {
        return;
    }
    CvorlanDoc& doc = *m_doc;
    // A start naming no vertex (the document keeps it renumbered, so this is only a safeguard)
    // is dropped before a vertex added now could take its number.
    if (doc.m_arrowTail >= VertexCount(doc)) {
        doc.m_arrowTail = -1;
    }
    int v = -1;
    const bool hit = doc.HitVertex(x, y, v);
    if (doc.m_mode == 1) {
        if (hit) {
            doc.m_selected = v;
            m_port.RequestRepaint();
        }
        return;
    }
    if (hit) {
        ClickVertexToEdit(doc, m_port, v);
    } else {
        ClickSpaceToEdit(doc, m_port, x, y);
    }
}

void CvorlanView::OnRButtonDown(int x, int y) {
    if (!m_doc || m_doc->m_mode == 1) {
        return;  // the quiver cannot change while dimensions are typed
    }
    CvorlanDoc& doc = *m_doc;
    int v = -1;
    if (doc.HitVertex(x, y, v)) {
        if (m_port.ShowMessage(Messages::kDeleteVertexQuestion, Buttons::OkCancel)) {
            doc.DeleteVertex(v);
            m_port.RequestRepaint();
        }
        return;
    }
    int tail = -1;
    int slot = -1;
    if (doc.HitArrow(x, y, tail, slot) &&
        m_port.ShowMessage(Messages::kDeleteArrowQuestion, Buttons::OkCancel)) {
        doc.m_quiver->RemoveArrow(tail, slot);
        m_port.RequestRepaint();
    }
}

void CvorlanView::OnChar(int code) {
    if (!m_doc) {
        return;
    }
    CvorlanDoc& doc = *m_doc;
    const int s = doc.m_selected;
    if (s < 0 || s >= VertexCount(doc)) {
        return;
    }
    const int entry = doc.m_dim[s];
    if (code >= '0' && code <= '9') {
        if (entry >= kTypingLimit) {
            m_port.ShowMessage(Messages::kCountingMoney, Buttons::Ok);
        } else {
            doc.SetDimension(s, entry * 10 + (code - '0'));
        }
        m_port.RequestRepaint();
    } else if (code == kBackspace && entry != 0) {
        doc.SetDimension(s, entry / 10);
        m_port.RequestRepaint();
    }
}

void CvorlanView::OnEditQuiver() {
    if (!m_doc) {
        return;
    }
    m_doc->m_mode = 0;
    m_doc->m_selected = -1;
    m_doc->EnterEditMode();
    m_port.RequestRepaint();
}

void CvorlanView::OnSetDimension() {
    if (!m_doc || VertexCount(*m_doc) == 0) {
        return;
    }
    m_doc->m_mode = 1;
    m_port.RequestRepaint();
}
