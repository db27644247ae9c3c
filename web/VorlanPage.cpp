// The page's side of the WebAssembly build: one document and its view, driven by the page's
// script (web/vorlan-page.js) through the functions below, as the desktop shell drives them.
// The port shows its boxes as dialogs in the page; the view waits for the answer (Asyncify), as
// the window waits on a modal box.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "document/Calculations.h"
#include "document/CvorlanDoc.h"
#include "document/ResultText.h"
#include "document/UserPort.h"
#include "view/Canvas.h"
#include "view/CvorlanView.h"
#include "view/PictureFrame.h"
#include "view/TikzPicture.h"
#include "view/TikzTextMeasure.h"
#include "view/Zoom.h"
#include "web/CanvasSurface.h"

namespace {

// clang-format off
EM_ASYNC_JS(int, JsShowMessage, (const char* text, int withCancel), {
    return await Module.showMessage(UTF8ToString(text), withCancel !== 0) ? 1 : 0;
});
EM_JS(void, JsRequestRepaint, (), { Module.requestRepaint(); });
// clang-format on

class PagePort : public UserPort {
public:
    bool ShowMessage(const std::string& text, Buttons buttons) override {
        return JsShowMessage(text.c_str(), buttons == Buttons::OkCancel ? 1 : 0) != 0;
    }
    void RequestRepaint() override { JsRequestRepaint(); }
};

struct Page {
    CvorlanDoc doc;
    PagePort port;
    CvorlanView view{&doc, port};
    std::string text;  // the last text handed to the script
    double zoom = 1.0;
    CanvasSize window;   // the part of the page the canvas is seen in (window pixels)
    CanvasSize canvas;   // the drawing's canvas at the zoom (drawing pixels)
    CanvasSize picture;  // the same at zoom 1, for exported pictures
};

Page& ThePage() {
    static Page page;
    return page;
}

const char* Hand(std::string text) {
    ThePage().text = std::move(text);
    return ThePage().text.c_str();
}

int TextHeight() {
    return CanvasSurface().GetTextMetrics().height;
}

// Window pixels (the page's CSS pixels on the canvas) to drawing pixels.
int ToDrawing(double at) {
    return static_cast<int>(std::floor(at / ThePage().zoom));
}
int InWindow(int drawing) {
    return static_cast<int>(std::ceil(drawing * ThePage().zoom));
}

// A hair above the quotient, so that a fitted drawing is not one pixel short of the window.
CanvasSize Seen(CanvasSize window, double zoom) {
    return {static_cast<int>(window.width / zoom + 1e-9),
            static_cast<int>(window.height / zoom + 1e-9)};
}

PictureContent ContentOf(int quiverAlone) {
    return quiverAlone ? PictureContent::QuiverAlone : PictureContent::Window;
}

PictureFrame PictureFrameOf(int quiverAlone) {
    Page& p = ThePage();
    if (quiverAlone) {
        CanvasSurface measure;
        return QuiverFrame(p.doc, measure);
    }
    return {p.picture.width, p.picture.height, {}};
}

double SetZoom(double zoom) {
    Page& p = ThePage();
    p.zoom = std::clamp(zoom, Zoom::kSmallest, Zoom::kLargest);
    p.port.RequestRepaint();
    return p.zoom;
}

}  // namespace

extern "C" {

// The canvas for the window the page shows it in (window pixels): the drawing's canvas at the
// zoom, and at zoom 1 for pictures. Read back with the functions below, in window pixels.
EMSCRIPTEN_KEEPALIVE void vorlan_fit_canvas(int windowWidth, int windowHeight) {
    Page& p = ThePage();
    const int text = TextHeight();
    const int drop = p.view.Layout().textDrop;
    p.window = {windowWidth, windowHeight};
    p.canvas = CanvasFor(p.doc, text, Seen(p.window, p.zoom), drop);
    p.picture = CanvasFor(p.doc, text, p.window, drop);
}
EMSCRIPTEN_KEEPALIVE int vorlan_canvas_width() {
    return InWindow(ThePage().canvas.width);
}
EMSCRIPTEN_KEEPALIVE int vorlan_canvas_height() {
    return InWindow(ThePage().canvas.height);
}

// Pictures: the window's at zoom 1 on the picture's canvas, or the quiver alone cropped to its
// drawing, as the window exports them; measured with the context's font.
EMSCRIPTEN_KEEPALIVE int vorlan_picture_width(int quiverAlone) {
    return PictureFrameOf(quiverAlone).width;
}
EMSCRIPTEN_KEEPALIVE int vorlan_picture_height(int quiverAlone) {
    return PictureFrameOf(quiverAlone).height;
}

// The view on the canvas of the last fit, the part in sight given in window pixels; the
// script scales the context by the zoom.
EMSCRIPTEN_KEEPALIVE void vorlan_paint(int seenLeft, int seenTop, int seenRight, int seenBottom) {
    Page& p = ThePage();
    p.view.SetVisibleArea(
        {ToDrawing(seenLeft), ToDrawing(seenTop), ToDrawing(seenRight), ToDrawing(seenBottom)});
    CanvasSurface surface;
    p.view.OnDraw(surface, p.canvas.width, p.canvas.height);
}

// The picture, for Export SVG.
EMSCRIPTEN_KEEPALIVE void vorlan_paint_picture(int quiverAlone) {
    CanvasSurface surface;
    DrawPicture(ThePage().doc, surface, ContentOf(quiverAlone), PictureFrameOf(quiverAlone));
}

// The picture as TikZ for LaTeX, the window's or the quiver alone, measured as the desktop
// program measures it, so that it is the same picture.
EMSCRIPTEN_KEEPALIVE const char* vorlan_tikz(int quiverAlone) {
    Page& p = ThePage();
    const TikzTextMeasure measure;
    return Hand(TikzPicture(p.doc, p.picture.height, ContentOf(quiverAlone), measure));
}

EMSCRIPTEN_KEEPALIVE int vorlan_text_drop() {
    return ThePage().view.Layout().textDrop;
}

// The zoom, as the window's View menu sets it; each returns the new zoom. Fit takes the
// whole drawing with its newest result into a window of that size (without scroll bars).
EMSCRIPTEN_KEEPALIVE double vorlan_zoom() {
    return ThePage().zoom;
}
EMSCRIPTEN_KEEPALIVE double vorlan_zoom_in() {
    return SetZoom(Zoom::In(ThePage().zoom));
}
EMSCRIPTEN_KEEPALIVE double vorlan_zoom_out() {
    return SetZoom(Zoom::Out(ThePage().zoom));
}
EMSCRIPTEN_KEEPALIVE double vorlan_zoom_actual() {
    return SetZoom(1.0);
}
EMSCRIPTEN_KEEPALIVE double vorlan_zoom_fit(int windowWidth, int windowHeight) {
    Page& p = ThePage();
    const CanvasSize drawing =
        DrawingExtent(p.doc, TextHeight(), kMaxLinesPerResult, p.view.Layout().textDrop);
    return SetZoom(Zoom::ToFit(drawing, {windowWidth, windowHeight}));
}
// Any zoom within the steps' range, as a pinch gives it.
EMSCRIPTEN_KEEPALIVE double vorlan_zoom_to(double zoom) {
    return SetZoom(zoom);
}

// Pointer positions are in window pixels on the canvas.
EMSCRIPTEN_KEEPALIVE void vorlan_press(double x, double y) {
    ThePage().view.OnLButtonPress(ToDrawing(x), ToDrawing(y));
}
EMSCRIPTEN_KEEPALIVE void vorlan_move(double x, double y) {
    ThePage().view.OnMouseMove(ToDrawing(x), ToDrawing(y));
}
EMSCRIPTEN_KEEPALIVE void vorlan_release(double x, double y) {
    ThePage().view.OnLButtonUp(ToDrawing(x), ToDrawing(y));
}
EMSCRIPTEN_KEEPALIVE void vorlan_right(double x, double y) {
    ThePage().view.OnRButtonDown(ToDrawing(x), ToDrawing(y));
}
EMSCRIPTEN_KEEPALIVE void vorlan_char(int code) {
    ThePage().view.OnChar(code);
}
EMSCRIPTEN_KEEPALIVE void vorlan_select_next(int forward) {
    ThePage().view.OnSelectNext(forward != 0);
}
EMSCRIPTEN_KEEPALIVE void vorlan_delete_selected() {
    ThePage().view.OnDeleteSelected();
}
EMSCRIPTEN_KEEPALIVE void vorlan_edit_quiver() {
    ThePage().view.OnEditQuiver();
}
EMSCRIPTEN_KEEPALIVE void vorlan_set_dimension() {
    ThePage().view.OnSetDimension();
}
EMSCRIPTEN_KEEPALIVE void vorlan_undo() {
    ThePage().view.OnUndo();
}
EMSCRIPTEN_KEEPALIVE void vorlan_redo() {
    ThePage().view.OnRedo();
}
EMSCRIPTEN_KEEPALIVE int vorlan_can_calculate() {
    return ThePage().view.CanCalculate() ? 1 : 0;
}

// The calculation of that row of the table (kCalculations).
EMSCRIPTEN_KEEPALIVE void vorlan_calculate(int row) {
    if (row >= 0 && row < static_cast<int>(kCalculations.size())) {
        ThePage().view.OnCalculation(kCalculations[row].calculation);
    }
}
// The row's menu text and shortcut, for the page's buttons.
EMSCRIPTEN_KEEPALIVE int vorlan_calculation_count() {
    return static_cast<int>(kCalculations.size());
}
EMSCRIPTEN_KEEPALIVE const char* vorlan_calculation_label(int row) {
    return kCalculations[row].menuText;
}
EMSCRIPTEN_KEEPALIVE const char* vorlan_calculation_keys(int row) {
    return kCalculations[row].menuKeys;
}

// The results of the kept log lines, each whole on one line (as Copy results gives them).
EMSCRIPTEN_KEEPALIVE const char* vorlan_results() {
    return Hand(ThePage().doc.ResultsText());
}

// The stored form of the document (a .quiver file's content), and one read back: an empty
// answer on success, else the problem.
EMSCRIPTEN_KEEPALIVE const char* vorlan_serialize() {
    return Hand(ThePage().doc.Serialize());
}
EMSCRIPTEN_KEEPALIVE const char* vorlan_deserialize(const char* text) {
    Page& p = ThePage();
    std::string problem;
    if (!p.doc.Deserialize(text, problem)) {
        return Hand(problem.empty() ? std::string("not a vorlan document") : problem);
    }
    p.doc.ClearHistory();
    p.doc.MarkSaved();
    p.port.RequestRepaint();
    return Hand("");
}
EMSCRIPTEN_KEEPALIVE int vorlan_is_modified() {
    return ThePage().doc.IsModified() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void vorlan_mark_saved() {
    ThePage().doc.MarkSaved();
}
EMSCRIPTEN_KEEPALIVE void vorlan_new_document() {
    Page& p = ThePage();
    std::string problem;
    p.doc.Deserialize("", problem);
    p.doc.ClearHistory();
    p.doc.MarkSaved();
    p.port.RequestRepaint();
}
}
