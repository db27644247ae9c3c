// libFuzzer target: any bytes as the content of a document file. Reading must either refuse
// them with a reason and leave the open document exactly as it was, or give a document that
// keeps every rule a document built in the window keeps, saves to a text that reads back to
// itself, and calculates within the time bound; every byte of an accepted file belongs to the
// document (nothing may follow it but white space); and after one more of each calculation the
// document keeps the rules and still saves to a text that reads back. The seeds and the
// dictionary (tests/fuzz/dictionaries) hold the log counts at their bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CalculationRun.h"
#include "DocumentInvariants.h"
#include "FuzzCheck.h"
#include "document/CvorlanDoc.h"

namespace {

// Beyond what every document keeps: positions in the view, nothing pending or selected, and
// nothing to save.
void CheckDocument(const CvorlanDoc& doc) {
    CheckDocumentState(doc);
    for (int i = 0; i < doc.m_quiver->m_vertexCount; ++i) {
        Require(doc.m_x[i] >= 0 && doc.m_y[i] >= 0, "positions are not negative");
    }
    Require(doc.m_selected == -1 && doc.m_arrowTail == -1, "nothing selected after opening");
    Require(doc.m_lineCount >= 0 && doc.m_calcCount >= 0, "log counters are not negative");
    Require(!doc.IsModified(), "an opened document has no unsaved changes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    // An open document with content, which a refused file must not touch.
    CvorlanDoc doc;
    doc.AddVertexAt(50, 50);
    doc.AddVertexAt(150, 50);
    doc.m_quiver->AddArrow(0, 1);
    doc.SetDimension(1, 3);
    const std::string before = doc.Serialize();

    std::string problem;
    if (!doc.Deserialize(text, problem)) {
        Require(!problem.empty(), "a refused file has a reason");
        Require(doc.Serialize() == before, "a refused file changes nothing");
        return 0;
    }
    CheckDocument(doc);
    Require(text.find('\0') == std::string::npos, "an accepted file holds no NUL byte");
    CvorlanDoc extended;
    Require(!extended.Deserialize(text + "\n}", problem),
            "nothing but white space may follow an accepted document");

    const std::string saved = doc.Serialize();
    CvorlanDoc reopened;
    Require(reopened.Deserialize(saved, problem), "a saved document reads back");
    Require(reopened.Serialize() == saved, "a saved document reads back unchanged");

    for (const CalculationEntry& entry : kCalculations) {
        RunCalculation(doc, entry.name, [&] { doc.RunCalculation(entry.calculation); });
    }
    CheckDocumentState(doc);
    const std::string calculated = doc.Serialize();
    CvorlanDoc again;
    Require(again.Deserialize(calculated, problem), "a document after calculations reads back");
    Require(again.Serialize() == calculated, "a document after calculations reads back unchanged");
    return 0;
}
