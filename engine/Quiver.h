#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/DimensionVector.h"
#include "engine/IndexNode.h"
#include "engine/Outcome.h"
#include "engine/Side.h"

struct Decomposition;
class EulerMatrix;

// The integer graph store of a quiver: vertices 0 to n-1 (at most 30), for each vertex the heads
// of its outgoing arrows in slot order (parallel arrows allowed, loops and oriented cycles
// refused), and a vertex order in which every arrow's head stands before its tail (sinks first).
//
// Fields are open to the engine and the document, which read the rows directly; a row is filled
// from slot 0 without gaps (-1 after its last arrow), as every writer keeps it. A store built by
// AddVertex always holds a complete order; a derived store whose vertex count was set directly
// has an empty order until GenericDecomposition builds one.
class Quiver {
public:
    Quiver();
    Quiver(const Quiver&) = delete;
    Quiver& operator=(const Quiver&) = delete;

    // Removes every vertex and arrow: the store is as new. Only the rows in use are touched, so
    // that callers building many small quivers in turn can keep one store.
    void Clear();

    // Adds vertex n with no arrows at the front of the order. False, and no change, at 30.
    bool AddVertex();

    // Adds the arrow tail->head behind the arrows of `tail` (callers pass existing vertices).
    // False, and no change, for a loop, a direct reverse arrow, an arrow that would close an
    // oriented cycle, or when `tail` already has 300 arrows (callers check ArrowCount first
    // to tell the user why).
    bool AddArrow(int tail, int head);

    // Bit j of entry i set where the store has an arrow i->j.
    using HeadSets = std::array<std::uint32_t, kVectorSize>;

    // The same for a builder that keeps the head sets of the rows (`heads`): a new order is found
    // from them instead of the rows, and the arrow added is put in them.
    bool AddArrow(int tail, int head, HeadSets& heads);

    // Puts the sinks-first order of the arrows whose head sets are given (the store's own, as a
    // builder that fills the rows itself keeps them) into the vertex order, in the nodes it has.
    // False, and no change, for an oriented cycle.
    bool SetSinksFirstOrder(const HeadSets& heads);

    // Removes the arrow in that slot and closes up the row; ignores out-of-range arguments.
    void RemoveArrow(int vertex, int slot);

    // Removes the vertex with its arrows and renumbers the vertices above it.
    void RemoveVertex(int vertex);

    // Head of the arrow in that slot, or -1 for a bad vertex, a bad slot or an empty slot.
    int ArrowTarget(int vertex, int slot) const;

    // Number of arrows out of `vertex` (0 for a vertex out of range). Inline: every loop over a
    // row asks for it.
    int ArrowCount(int vertex) const;

    // The heads of the arrows out of `vertex` in slot order (empty for a vertex out of range):
    // the one loop over a row.
    std::span<const int> Heads(int vertex) const {
        return {m_arrows[vertex < 0 || vertex >= kVectorSize ? 0 : vertex].data(),
                static_cast<std::size_t>(ArrowCount(vertex))};
    }

    // <a, b> = sum of a[i]*b[i] - sum over arrows i->j of a[i]*b[j], each parallel arrow once
    // (through EulerMatrix, counting the arrows once per call). The first operand is weighted by
    // tails, the second by heads. Exact whenever the value fits 64 bits, which it always does for
    // vectors with entries of at most 7 digits; beyond, the nearest 64-bit bound.
    // Example: with two arrows 0->1, <(1,0),(0,1)> = -2 and <(0,1),(1,0)> = 0.
    std::int64_t EulerForm(const DimensionVector& a, const DimensionVector& b) const;

    // The same form for vectors of any 32-bit entries: nothing when the exact value does not
    // fit 64 bits.
    std::optional<std::int64_t> EulerFormExact(const DimensionVector& a,
                                               const DimensionVector& b) const;

    // out[j] := number of paths from `vertex` to j (PathsFrom) or from j to `vertex` (PathsTo),
    // the path of length 0 included, for j < n; entries n to 30 are left alone. Independent of
    // the vertex order. False when a count does not fit a 32-bit entry (out is then unusable).
    // Example: arrows 0->1, 0->2, 1->2, 2->3 give PathsFrom(0) = (1,1,2,2).
    bool PathsFrom(int vertex, DimensionVector& out) const;
    bool PathsTo(int vertex, DimensionVector& out) const;

    // rows[i] := PathsFrom(i) (Side::Right, the projective vectors) or PathsTo(i) (Side::Left,
    // the injective ones) for every vertex i, finding the vertex order once. False when some
    // count does not fit (rows are then unusable).
    bool AllPaths(Side side, std::array<DimensionVector, kVectorSize>& rows) const;

    // A fresh vertex order for the current arrows, as if extraTail->extraHead were also present
    // (extraTail = -1 for none): repeatedly the lowest-numbered unplaced vertex whose heads are
    // all placed. False when no such order exists (an oriented cycle); `order` is then empty.
    bool BuildVertexOrder(int extraTail, int extraHead, std::unique_ptr<IndexNode>& order) const;

    // The same order as indices, order[k] the k-th vertex: no list is allocated.
    bool SinksFirstOrder(int extraTail, int extraHead, std::array<int, kVectorSize>& order) const;

    // The generic (canonical) decomposition of d.m_target into d's vector list, in an order in
    // which every later vector has a non-negative Euler form against every earlier one. The
    // caller has reset d and written the target. Returns the number of vectors, or the outcome
    // that explains why there is none (the list is then empty). Builds the vertex order when it
    // is empty.
    CountOrOutcome GenericDecomposition(Decomposition& d);

    // The simple objects of the right perpendicular category (representations M with
    // Hom(E, M) = Ext(E, M) = 0 for a general E of dimension record.m_target) or of the left one
    // (Hom(M, E) = Ext(M, E) = 0), in this quiver's coordinates. They go to record.m_vectors and
    // their number to record.m_vectorCount and is returned; m_target, m_multiplicities and
    // m_vertexCount are not changed. A failure (OutOfRange; NoVertexOrder for arrows with an
    // oriented cycle; NoResult when the vector is not one the method can handle) leaves the
    // record unchanged.
    // Example on 0->1: right of (1,0) is (1,1); left of (1,0) is (0,1).
    CountOrOutcome PerpendicularOfVector(Side side, Decomposition& record);

    // The simple objects of the right or left perpendicular category of the summands' vectors
    // (multiplicities ignored), appended to `result` in an order in which every object comes
    // after those it has arrows to (sinks first), lowest index first among equals. Returns the
    // number appended, or OutOfRange / NoResult with `result` unchanged (OutOfRange only when a
    // simple object itself does not fit a 32-bit vector: ExactPerpendicularCategory gives it).
    // Example on 0->1 with no summands: (0,1), (1,0).
    CountOrOutcome PerpendicularCategory(Side side, const Decomposition& summands,
                                         Decomposition& result);

    // Turns a generic decomposition (as GenericDecomposition leaves it) into the generic locally
    // semi-simple decomposition, in place, keeping the sum of multiplicity times vector. Returns
    // 0 when the list has no imaginary vector, otherwise the number of vectors, or OutOfRange /
    // NoResult with the record unchanged.
    // Example on 0->1: (1,1)x1, (0,1)x1 becomes (0,1)x2, (1,0)x1.
    CountOrOutcome GenericSSDecomposition(Decomposition& record);
    // The same with this quiver's Euler matrix, where the caller has made it already.
    CountOrOutcome GenericSSDecomposition(Decomposition& record, const EulerMatrix& form);

    int m_vertexCount = 0;
    std::array<std::array<int, kMaxArrowsPerVertex>, kVectorSize> m_arrows;
    std::unique_ptr<IndexNode> m_vertexList;

private:
    std::unique_ptr<IndexNode> m_spareNodes;  // nodes of a cleared order, for AddVertex

    // AddArrow, with the head sets when the caller keeps them.
    bool AddArrowTo(int tail, int head, const HeadSets* heads);
    // Puts the sinks-first order of the arrows and tail->head into the order's place; false, and
    // no change, for a cycle.
    bool Reorder(int tail, int head, const HeadSets* heads);
    // Makes `order` (its first n entries) the vertex order.
    void WriteOrder(const std::array<int, kVectorSize>& order);
};

inline int Quiver::ArrowCount(int vertex) const {
    if (vertex < 0 || vertex >= m_vertexCount) {
        return 0;
    }
    // Rows are filled from slot 0 without gaps, so the count is where the filled slots end. Most
    // rows hold a few arrows: the first slots are looked at one by one; beyond, the end is found
    // by doubling steps, then halving ones.
    const auto& row = m_arrows[vertex];
    constexpr int kFirst = 8;
    for (int s = 0; s < kFirst; ++s) {
        if (row[s] < 0) {
            return s;
        }
    }
    int filled = kFirst;     // slots below are filled
    int empty = kFirst + 1;  // slots from here on are empty, once row[empty - 1] < 0 is seen
    while (row[empty - 1] >= 0) {
        filled = empty;
        if (empty == kMaxArrowsPerVertex) {
            return kMaxArrowsPerVertex;
        }
        empty = std::min(2 * empty, kMaxArrowsPerVertex);
    }
    --empty;  // row[empty] < 0
    while (filled < empty) {
        const int middle = (filled + empty) / 2;
        if (row[middle] >= 0) {
            filled = middle + 1;
        } else {
            empty = middle;
        }
    }
    return filled;
}
