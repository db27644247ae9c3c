#pragma once

#include "document/CvorlanDoc.h"
#include "document/UserPort.h"
#include "view/DrawingSurface.h"

// The view of one document without any windowing library: the shell's widget forwards its
// mouse, key, menu and paint events here, and implements the port for boxes and repaints.
class CvorlanView {
public:
    CvorlanView(CvorlanDoc* doc, UserPort& port) : m_doc(doc), m_port(port) {}

    CvorlanDoc* GetDocument() const { return m_doc; }

    // Paint: stores the client size in the document and lets it draw itself.
    void OnDraw(DrawingSurface& dc, int clientWidth, int clientHeight);

    // Pointer and keyboard input.
    void OnLButtonDown(int x, int y);
    void OnRButtonDown(int x, int y);
    void OnChar(int code);

    // Menu commands; each ends with a repaint request where it changed something.
    void OnEditQuiver();
    void OnSetDimension();
    void OnGenericDecomposition();
    void OnPerpRight();
    void OnPerpLeft();
    void OnGenericSS();
    void OnTitsForm();

    // Undo and redo of the last change to the quiver or the dimension vector; each repaints
    // when it changed something.
    void OnUndo();
    void OnRedo();

private:
    CvorlanDoc* m_doc;
    UserPort& m_port;
};
