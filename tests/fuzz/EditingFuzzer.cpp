// libFuzzer target: a document window driven by any sequence of user events through the
// platform-free view: clicks of either button, keys, the two mode commands, the calculations and
// paints, with the answers to the OK/Cancel questions taken from the input too. Clicks land on
// or near existing vertices and arrow midpoints often, so that hits, arrows and deletions happen.
//
// After every event the store and the document must be consistent (see CheckDocument); a
// calculation must keep within the time bound and the log's numbering.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "CalculationRun.h"
#include "DocumentInvariants.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "document/CvorlanDoc.h"
#include "document/UserPort.h"
#include "view/CvorlanView.h"
#include "view/DrawingSurface.h"

namespace {

constexpr int kWindow = 1000;  // clicks fall into a window of this many pixels each way
constexpr int kBackspace = 8;
constexpr double kMinSpacing = 40.0;  // no vertex is placed closer to another

// Answers OK/Cancel questions from the input, mostly OK (and OK once the input has ended, so
// that a burst of clicks keeps going); boxes with only an OK button need no answer.
class FuzzPort : public UserPort {
public:
    explicit FuzzPort(FuzzInput& in) : m_in(in) {}
    bool ShowMessage(const std::string&, Buttons buttons) override {
        return buttons == Buttons::Ok || m_in.Byte() < 224;
    }
    void RequestRepaint() override {}

private:
    FuzzInput& m_in;
};

// Draws nothing; its font is whatever the input says, including degenerate ones.
class NullSurface : public DrawingSurface {
public:
    explicit NullSurface(TextMetrics metrics) : m_metrics(metrics) {}
    TextMetrics GetTextMetrics() const override { return m_metrics; }
    int TextWidth(const std::string& text) const override {
        return m_metrics.maxCharWidth * static_cast<int>(text.size());
    }
    void Arc(int, int, int, int, int, int, int, int) override {}
    void Rectangle(int, int, int, int) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void TextOut(int, int, const std::string&) override {}
    TextColor SetTextColor(TextColor color) override { return color; }
    TextAlign SetTextAlign(TextAlign align) override { return align; }

private:
    TextMetrics m_metrics;
};

struct Point {
    int x, y;
};

int VertexCount(const CvorlanDoc& doc) {
    return doc.m_quiver->m_vertexCount;
}

// A click position: anywhere in the window, near or on a vertex, or near an arrow's midpoint.
Point ClickPoint(FuzzInput& in, const CvorlanDoc& doc) {
    const int n = VertexCount(doc);
    const int kind = n == 0 ? 0 : in.Below(4);
    if (kind == 0) {
        const int x = in.Below(kWindow + 1);
        return {x, in.Below(kWindow + 1)};
    }
    const int v = in.Below(n);
    if (kind == 3) {
        return {doc.m_x[v], doc.m_y[v]};
    }
    const int arrows = doc.m_quiver->ArrowCount(v);
    if (kind == 2 && arrows > 0) {
        const int head = doc.m_quiver->ArrowTarget(v, in.Below(arrows));
        const int x = (doc.m_x[v] + doc.m_x[head]) / 2 + in.Between(-8, 8);
        return {x, (doc.m_y[v] + doc.m_y[head]) / 2 + in.Between(-8, 8)};
    }
    const int x = doc.m_x[v] + in.Between(-30, 30);
    return {x, doc.m_y[v] + in.Between(-30, 30)};
}

int KeyCode(FuzzInput& in) {
    switch (in.Below(4)) {
        case 0:
            return kBackspace;
        case 1:
            return in.Byte();
        default:
            return '0' + in.Below(10);
    }
}

// Beyond what every document keeps: vertices placed by clicks keep their distance, and every
// log line came from a calculation.
void CheckDocument(const CvorlanDoc& doc) {
    CheckDocumentState(doc);
    const int n = VertexCount(doc);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < i; ++j) {
            const double dx = doc.m_x[i] - doc.m_x[j];
            const double dy = doc.m_y[i] - doc.m_y[j];
            Require(dx * dx + dy * dy >= kMinSpacing * kMinSpacing, "vertices 40 pixels apart");
        }
    }
    Require(doc.m_calcCount >= 0 && doc.m_calcCount <= doc.m_lineCount &&
                doc.m_lineCount <= kMaxResultLines * doc.m_calcCount,
            "every calculation wrote 1 to 10 lines");
}

void Calculate(FuzzInput& in, CvorlanDoc& doc, CvorlanView& view) {
    const CalculationEntry& entry = kCalculations[in.Below(static_cast<int>(kCalculations.size()))];
    RunCalculation(doc, entry.name, [&] { view.OnCalculation(entry.calculation); });
}

// The shell paints after every repaint request with its current client size and font.
void Paint(FuzzInput& in, CvorlanView& view) {
    NullSurface surface({in.Below(41), in.Below(41)});
    const int width = in.Below(2001);
    view.OnDraw(surface, width, in.Below(2001));
    Require(view.Layout().visibleLines <= kLogCapacity, "never more lines than the ring");
}

// Up to a full row of arrows between two vertices, each by the two clicks a user makes (start
// confirmed, end clicked); reaches the 300-arrow limit within a short input. Checked as one
// event, so that a burst stays cheap.
void ArrowBurst(FuzzInput& in, CvorlanDoc& doc, CvorlanView& view) {
    const int n = VertexCount(doc);
    if (n == 0) {
        return;
    }
    const int tail = in.Below(n);
    const int head = in.Below(n);
    const int times = in.Chance(50) ? 1 + in.Below(8) : kMaxArrowsPerVertex + 1;
    for (int k = 0; k < times; ++k) {
        view.OnLButtonDown(doc.m_x[tail], doc.m_y[tail]);
        view.OnLButtonDown(doc.m_x[head], doc.m_y[head]);
    }
}

void PlayEvent(FuzzInput& in, CvorlanDoc& doc, CvorlanView& view) {
    switch (in.Below(16)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4: {
            const Point p = ClickPoint(in, doc);
            view.OnLButtonDown(p.x, p.y);
            break;
        }
        case 5:
        case 6: {
            const Point p = ClickPoint(in, doc);
            view.OnRButtonDown(p.x, p.y);
            break;
        }
        case 7:
        case 8:
        case 9:
            view.OnChar(KeyCode(in));
            break;
        case 10:
            view.OnEditQuiver();
            break;
        case 11:
            view.OnSetDimension();
            break;
        case 12:
        case 13:
            Calculate(in, doc, view);
            break;
        case 14:
            Paint(in, view);
            break;
        default:
            ArrowBurst(in, doc, view);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    CvorlanDoc doc;
    FuzzPort port(in);
    CvorlanView view(&doc, port);
    CheckDocument(doc);
    while (!in.AtEnd()) {
        PlayEvent(in, doc, view);
        CheckDocument(doc);
    }
    return 0;
}
