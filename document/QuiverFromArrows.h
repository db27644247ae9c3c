#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DimensionVector.h"
#include "engine/Quiver.h"

class CvorlanDoc;

// Arrows as (tail, head) with vertices numbered from 1, as the user writes them; any values,
// since they come straight from the user.
using ArrowList = std::vector<std::pair<long long, long long>>;

// Arrows written as text, "1>2, 1>2, 2>3" or "1>2*2, 2>3": TAIL>HEAD pairs of vertices numbered
// 1 to `vertices`, each perhaps followed by *COUNT for COUNT parallel arrows (0 or more),
// separated by commas, spaces allowed around the numbers; an empty text has no arrows. The one
// reader of arrow lists typed by the user (vorlan-calc --arrows; the tests write quivers this
// way too). Appends the arrows in order, one pair for each; once some tail has one arrow more
// than a store keeps, nothing more is appended, since building stops there (so "1>2*999999999"
// costs no more than "1>2*301"). False at the first part that is no such arrow, with the message
// for the user in `error`.
bool ParseArrows(std::string_view text, int vertices, ArrowList& arrows, std::string& error);

// Adds `vertices` vertices (1 to 30) to the empty store, then the arrows in the order given,
// through the store's own operations. False at the first refusal, with the message for the user
// in `error` (the store is then partly built; callers drop it).
bool BuildQuiver(long long vertices, const ArrowList& arrows, Quiver& quiver, std::string& error);

// The first step of BuildQuiver: adds the vertices, or refuses their number, quoted as `written`
// when that is given (the number as the user wrote it, which may be beyond 64 bits).
bool AddVertices(long long vertices, Quiver& quiver, std::string& error,
                 std::string_view written = {});

// The arrows of BuildQuiver one at a time, with its checks and messages, so that a reader can
// stop at the first arrow refused without listing the others. For a store built by AddVertex
// that holds `vertices` vertices (1 to 30) and no arrows yet, and only while nothing else
// changes it. The rows are filled here and the vertex order is found once, by Finish: the store
// ends as adding the arrows one at a time through Quiver::AddArrow leaves it (the same rows, the
// same order, refused at the same arrow).
class ArrowAdder {
public:
    ArrowAdder(Quiver& quiver, long long vertices);

    // False at a refusal, with the message in `error`; the message names the arrow by the numbers
    // as written when they are given.
    bool Add(long long tail, long long head, std::string& error, std::string_view tailText = {},
             std::string_view headText = {}) {
        const auto limit = static_cast<unsigned long long>(m_vertices);
        if (static_cast<unsigned long long>(tail) - 1 >= limit ||
            static_cast<unsigned long long>(head) - 1 >= limit) {
            return Refuse(Refusal::OutsideVertices, tail, head, error, tailText, headText);
        }
        const int t = static_cast<int>(tail) - 1;
        const int h = static_cast<int>(head) - 1;
        if (m_count[t] >= kMaxArrowsPerVertex) {
            return Refuse(Refusal::RowFull, tail, head, error, tailText, headText);
        }
        if ((m_stored[t] >> h & 1) == 0 && !Join(t, h)) {
            return Refuse(Refusal::Cycle, tail, head, error, tailText, headText);
        }
        m_quiver.m_arrows[t][m_count[t]++] = h;
        return true;
    }

    // Add for an arrow of vertices in range parallel to one added before, with room in its row,
    // in fewer instructions still (long lists are mostly such arrows); false, and nothing done,
    // for any other, which Add then takes.
    bool AddParallel(long long tail, long long head) {
        const auto limit = static_cast<unsigned long long>(m_vertices);
        if (static_cast<unsigned long long>(tail) - 1 >= limit ||
            static_cast<unsigned long long>(head) - 1 >= limit) {
            return false;
        }
        const int t = static_cast<int>(tail) - 1;
        const int h = static_cast<int>(head) - 1;
        const int count = m_count[t];
        if (count >= kMaxArrowsPerVertex || (m_stored[t] >> h & 1) == 0) {
            return false;
        }
        m_quiver.m_arrows[t][count] = h;
        m_count[t] = count + 1;
        return true;
    }

    // Puts the store's vertex order in step with the arrows added; once after the last one (also
    // after a refusal, when the store is kept).
    void Finish();

private:
    // The first arrow t->h of its pair: false for one that closes a cycle, else it is joined to
    // the reachability and the head sets.
    bool Join(int t, int h);

    enum class Refusal { OutsideVertices, RowFull, Cycle };
    // The message for a refused arrow, built apart from the way of the arrows taken; false.
    [[gnu::noinline, gnu::cold]] bool Refuse(Refusal refusal, long long tail, long long head,
                                             std::string& error, std::string_view tailText,
                                             std::string_view headText) const;

    // Adding arrow by arrow, the store's order stays as AddVertex left it while every new pair
    // fits it (head before tail); from the first that does not, it is the sinks-first order of
    // the arrows so far, since an arrow that fits that order keeps it the first one of its kind.
    // So the order is found once at the end, and cycles are told by reachability meanwhile.
    Quiver& m_quiver;
    long long m_vertices;
    bool m_reorder = false;  // some pair did not fit the order AddVertex left
    std::array<int, kVectorSize> m_count{};
    std::array<std::uint32_t, kVectorSize> m_stored{};  // Quiver::HeadSets of the rows
    // Bit j of entry i set where j can be reached from i by arrows (i itself included), and
    // the same the other way round (only the entries of the store's vertices are used).
    std::array<std::uint32_t, kVectorSize> m_reach;
    std::array<std::uint32_t, kVectorSize> m_above;
    std::array<int, kVectorSize> m_place;  // each vertex's place in the order AddVertex left
};

// The same for a new document, its vertices placed on a circle so that the window shows it well.
bool BuildDocument(long long vertices, const ArrowList& arrows, CvorlanDoc& doc,
                   std::string& error);

// The arrows of an adjacency matrix (entry [i][j] = number of arrows from i+1 to j+1), row by
// row. False, with the message in `error`, for a matrix with more than 30 rows, one that is not
// square or one with a negative entry; an entry above the store's limit is passed on (as one
// arrow more than the limit) for BuildQuiver to refuse.
bool ArrowsOfMatrix(const std::vector<std::vector<long long>>& matrix, ArrowList& arrows,
                    std::string& error);
