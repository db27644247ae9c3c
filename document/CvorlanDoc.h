#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/Calculations.h"
#include "document/EditHistory.h"
#include "document/ResultText.h"
#include "engine/Decomposition.h"
#include "engine/DimensionVector.h"
#include "engine/Quiver.h"
#include "engine/Side.h"

// What the pointer and the keys do in a document: build the quiver, or choose a vertex and type
// its dimension entry (and calculate). A document is in SetDimension only while its quiver has
// vertices.
enum class Mode { EditQuiver, SetDimension };

// Largest vertex coordinate a document stores (and its file accepts).
inline constexpr int kMostVertexPosition = 1000000;

// Number of lines the result log keeps; older lines are overwritten.
inline constexpr int kLogCapacity = 100;

// The largest line or calculation count a stored document may hold: 2^53 - 1, the largest whole
// number every JSON reader holds exactly. The 64-bit counters go on from it for good.
inline constexpr std::int64_t kMostLogCount = (std::int64_t{1} << 53) - 1;

// One quiver document: the quiver with the screen position of each vertex, the dimension vector,
// the editing mode and selection, and the result log into which the calculations write.
// It never talks to the user itself: the view turns its results into boxes and repaints, and
// draws it (DocumentDrawing), keeping the layout of its last paint.
class CvorlanDoc {
public:
    CvorlanDoc();

    // --- State, dimension vector and result log ---

    // Sets one dimension entry and rebuilds m_dimText; a negative value changes nothing.
    void SetDimension(int vertex, int value);

    // Clears the result log (counters only) and zeroes the dimension vector.
    void EnterEditMode();

    // Appends one line to the ring of the newest kLogCapacity lines: a result of one line.
    void AppendLine(std::string text);

    // Appends a result: its lines, wrapped and cut as the window shows them, and, when they were
    // cut, its whole text on one line, kept beside its first line for ResultsText (empty when
    // the lines hold it all).
    void AppendResult(std::vector<std::string> lines, std::string whole);

    // Line k (counted since the last reset) of the result log; only the newest 100 are kept.
    const std::string& LogLine(std::int64_t k) const { return m_log[k % kLogCapacity]; }

    // The kept lines of the log since the last reset, oldest first, one per text line.
    std::string LogText() const;

    // The results of the kept lines, oldest first, each whole on one text line: never wrapped
    // nor cut, as vorlan-calc --full writes them. A result whose whole text is not known (read
    // from a file, which holds the lines) is its lines joined. A result whose first line is no
    // longer kept is left out.
    std::string ResultsText() const;

    // --- Stored form: a JSON text (docs/file-format.md) ---

    // The quiver with its positions, the order of its vertices, the dimension vector, the mode
    // and the shown result log.
    std::string Serialize() const;

    // Takes the document the text holds; an empty text (as earlier versions saved) is an empty
    // quiver. False, with the document unchanged, when the text is not a valid document;
    // `problem` then says what is wrong.
    bool Deserialize(std::string_view text, std::string& problem);

    // Whether the stored form differs from the one last loaded or saved (or of a new document).
    bool IsModified() const;
    void MarkSaved();

    static constexpr int kFormatVersion = 1;

    // --- Undo and redo of changes to the quiver, the positions and the dimension vector ---

    // The state a change starts from: quiver, vertex order, positions and dimension vector.
    std::string EditSnapshot() const;
    // After an input event: when the state differs from `before`, the change can be undone.
    void RecordEdit(const std::string& before);
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    // Both keep the mode, the result log and the selection (but for the step of EditQuiver,
    // which brings them back); false when there was nothing.
    bool Undo();
    bool Redo();
    // Each mode has its own history: a mode command ends the changes of the other mode.
    void ClearHistory() { m_history.Clear(); }

    // "Edit quiver": EditQuiver with no selection, the result log and the dimension vector
    // cleared (EnterEditMode), as one step that undo takes back whole (mode, dimension vector
    // and log lines). When that changes nothing (already editing, with no log lines), nothing
    // happens, the history included; false then.
    bool EditQuiverCommand();

    // --- Calculations: each appends numbered lines; with no vertices they do nothing ---

    // Whether the counters have no room left for one more calculation within kMostLogCount, so
    // that every saved document reads back; calculations then do nothing until the log is
    // cleared.
    bool LogIsFull() const;

    // Runs one calculation of the table on the dimension vector, appends its result lines
    // (wrapped at `lineChars` characters, the width the view last had room for) and returns what
    // it found (nothing, and no line, without vertices).
    std::optional<CalculationResult> RunCalculation(Calculation calculation,
                                                    int lineChars = kDefaultLineChars);

    void TitsFormCommand();
    void GenericDecompositionCommand(int lineChars = kDefaultLineChars);
    void PerpendicularCommand(Side side, int lineChars = kDefaultLineChars);
    void GenericSSCommand(int lineChars = kDefaultLineChars);

    // Writes a decomposition as result lines: calculation number, label, dimension text, "=",
    // then the summands (real ones in round brackets, imaginary ones in square brackets),
    // wrapped at `lineChars` over at most 10 lines.
    void AppendDecomposition(std::string_view label, const Decomposition& d,
                             const std::array<bool, kVectorSize>& real, int lineChars);

    // --- Editing (positions in view pixels) ---

    bool HitVertex(int x, int y, int& vertex) const;
    // A point at most this far from an arrow's line hits it.
    static constexpr double kArrowHitDistance = 5.0;
    bool HitArrow(int x, int y, int& vertex, int& slot) const;
    void DeleteVertex(int vertex);
    bool AddVertexAt(int x, int y);
    // Moves a vertex to (x, y) under the rule of AddVertexAt: at least 40 pixels from every
    // other vertex centre and from the midpoint of every arrow not at the vertex; positions
    // from 0 to kMostVertexPosition. False, with nothing changed, when refused.
    bool MoveVertexTo(int vertex, int x, int y);

    std::unique_ptr<Quiver> m_quiver;
    std::array<int, kVectorSize> m_x{};
    std::array<int, kVectorSize> m_y{};
    DimensionVector m_dim{};
    int m_arrowTail = -1;
    int m_maxY = 0;
    int m_selected = -1;
    Mode m_mode = Mode::EditQuiver;
    std::string m_dimText;
    std::array<std::string, kLogCapacity> m_log;
    // The whole text of the cut result whose first line is in the same slot of m_log; used
    // only while it goes on from the kept lines, so that it may be left stale where m_log is
    // replaced.
    std::array<std::string, kLogCapacity> m_wholeResults;
    // Lines written and calculations run since the log was last cleared. 64-bit, so that numbering
    // goes on from any count a file may hold (see kMostLogCount) without overflowing.
    std::int64_t m_lineCount = 0;
    std::int64_t m_calcCount = 0;

private:
    int VertexCount() const { return m_quiver ? m_quiver->m_vertexCount : 0; }
    // The kept lines from `first` to `end` (not included), a result broken up: its whole text
    // when the lines were cut and it is known (from m_wholeResults), otherwise empty. `joined`
    // gets the lines joined.
    std::string CutResultWhole(std::int64_t first, std::int64_t end, std::string& joined) const;
    // Puts a line into the ring, with the whole text of its result beside it (or nothing).
    void PushLogLine(std::string line, std::string whole);
    // Where the result that opens at kept line k ends: the next line opening one, or the end.
    std::int64_t ResultEnd(std::int64_t k) const;
    // Starts a calculation: stops typing and numbers it. False (nothing done) without vertices.
    bool BeginCalculation();
    void RebuildDimText();
    // Whether a vertex may stand at (x, y): far enough from the other vertices (all but
    // `moving`) and from the midpoints of the arrows not at `moving`.
    bool IsFreeSpot(int x, int y, int moving) const;

    bool RestoreEdit(const std::string& snapshot);
    // The stored form, whole (Serialize) or without the mode and the log (EditSnapshot).
    std::string StoredForm(bool withModeAndLog) const;

    std::string m_savedForm;
    EditHistory m_history;
};

// Distance of the point P from the segment A-B (from A alone when the segment is a point).
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by);
