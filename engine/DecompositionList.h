#pragma once

// The generic decomposition on arrow counts, in the integers of either pass: the list of vectors
// with their images and kept forms, and the merge of two of them.
// Internal to the engine: included by GenericDecomposition.cpp and PerpendicularCategory.cpp.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/IntegerPasses.h"
#include "engine/MachineWord.h"
#include "engine/Outcome.h"
#include "engine/PassKronecker.h"
#include "engine/SparseVector.h"

namespace calc {

// Enough merges for any dimension vector of the program; only a target the method cannot
// settle (negative entries from a derived calculation) ever reaches it.
constexpr int kMaxMerges = 100000;

template <class Int>
struct Recipe {
    Int onBeta, onAlpha;
};

template <class Int>
struct Merged {
    Recipe<Int> gamma1, gamma2;
    Int mu1, mu2;  // mu2 = 0: gamma2 is not there
};

// The list being decomposed with each vector's image under the arrows, so that a form is one dot
// product over the entries where both the vector and the other's image are not 0. Vectors live in
// slots: moving them around the list moves slot numbers only, and their kept forms stay valid.
// One list serves every decomposition on its quiver: Clear keeps the storage.
template <class Int>
class WorkList {
public:
    using BigVector = std::array<Int, kVectorSize>;
    using Bits = typename ArrowCounts<Int>::Support;

    // A list on n vertices never holds more than n vectors (it starts with one per vertex of the
    // target's support, and a merge replaces two by at most two), so it has n slots and one
    // scratch slot for merges, and a form table of those.
    explicit WorkList(const ArrowCounts<Int>& q)
        : m_q(q), m_capacity(q.m_n), m_storage(Take(m_own, m_capacity)) {
        Clear();
    }
    ~WorkList() { m_storage.taken = false; }
    WorkList(const WorkList&) = delete;
    WorkList& operator=(const WorkList&) = delete;

    void Clear() {
        m_size = 0;
        for (int x = 0; x <= m_capacity; ++x) {
            m_slot[x] = x;
        }
        m_known.fill(0);
    }

    int Size() const { return m_size; }
    // A form, computed when first asked for and kept until one of its vectors changes.
    const Int& Form(int x, int y) { return FormOfSlot(m_slot[x], m_slot[y]); }
    const BigVector& Vector(int x) const { return m_vectors[m_slot[x]].Entries(); }
    const BigVector& Image(int x) const { return m_images[m_slot[x]].Entries(); }
    const Int& Multiplicity(int x) const { return m_multiplicities[m_slot[x]]; }
    // Bit e set exactly where the vector's (image's) entry e is not 0.
    Bits VectorSupport(int x) const { return m_vectors[m_slot[x]].Support(); }
    Bits ImageSupport(int x) const { return m_images[m_slot[x]].Support(); }

    // Appends the unit vector at vertex v; only before any form is asked for after Clear.
    void AppendUnit(int v, const Int& multiplicity) {
        const int slot = m_slot[m_size++];
        m_vectors[slot].Clear();
        m_vectors[slot].Set(v, 1);
        // Its image is the column of v: -count[i][v], and 1 at v.
        SparseVector<Int>& image = m_images[slot];
        image.Clear();
        for (Bits rest = m_q.m_tailSupport[v]; rest != 0; rest &= rest - 1) {
            const int i = std::countr_zero(rest);
            image.Set(i, -m_q.m_count[i][v]);
        }
        image.Set(v, 1);
        m_multiplicities[slot] = multiplicity;
        // No form is kept since Clear.
    }

    // The pair alpha at c, beta at c+1 becomes the merge's vectors (beta's place is left when
    // there is one only). A new vector that is alpha or beta itself (a reflection keeps one of
    // the pair) keeps its slot, with its image and kept forms; only really new ones are computed.
    void Replace(int c, const Merged<Int>& merged) {
        const int alpha = m_slot[c];
        const int beta = m_slot[c + 1];
        const bool two = merged.mu2 != 0;
        int slot1 = Kept(merged.gamma1, alpha, beta);
        int slot2 = two ? Kept(merged.gamma2, alpha, beta) : -1;
        if (slot1 < 0 && slot2 < 0 && two) {
            // Both new: the first goes to the scratch slot while the pair is still needed, the
            // second over beta, and alpha's slot becomes the scratch one.
            slot1 = m_slot[m_capacity];
            Combine(merged.gamma1, beta, alpha, slot1);
            Combine(merged.gamma2, beta, alpha, beta);
            slot2 = beta;
            m_slot[m_capacity] = alpha;
        } else if (slot1 < 0) {
            // The one new vector goes over the one of the pair that is not kept.
            slot1 = slot2 == beta ? alpha : beta;
            Combine(merged.gamma1, beta, alpha, slot1);
        } else if (two && slot2 < 0) {
            slot2 = slot1 == beta ? alpha : beta;
            Combine(merged.gamma2, beta, alpha, slot2);
        }
        m_slot[c] = slot1;
        m_multiplicities[slot1] = merged.mu1;
        if (two) {
            m_slot[c + 1] = slot2;
            m_multiplicities[slot2] = merged.mu2;
        } else {
            m_slot[c + 1] = slot1 == alpha ? beta : alpha;
            Erase(c + 1);
        }
    }

    // Reflects the vector at c+1 (gamma) to the left through its neighbours, as the merges of
    // the list would: the pair (c, c+1) was chosen with its neighbours before in order, and after
    // each step the pair of gamma and its new left neighbour is the one chosen next when its form
    // is negative, since all neighbours before it are unchanged. A step is taken only when that
    // merge is a reflection (both real, and the neighbour's multiplicity holds a copies of
    // gamma's), the same merge the Kronecker decomposition gives; the list goes on from the
    // first pair that is not. Gamma changes in place; its kept forms are not used on the way.
    // Returns the number of merges done (0 when the first pair is no reflection), at most
    // `budget`.
    int ReflectThroughNeighbours(int c, int budget) {
        const int g = m_slot[c + 1];
        const Int mu = m_multiplicities[g];
        Int self = Form(c + 1, c + 1);
        Int gs = Form(c + 1, c);  // <gamma, its left neighbour>
        int steps = 0;
        while (steps < budget && c - steps >= 0) {
            const int s = m_slot[c - steps];
            const Int& ea = FormOfSlot(s, s);
            if (!(gs < 0) || !(ea == 1) || !(self == 1) || !(mu >= 1)) {
                break;
            }
            const Int a = -gs;
            Int& m = m_multiplicities[s];
            if (!ProductAtMost(a, mu, m)) {
                break;
            }
            // gamma + a * s, with its form from those of the pair.
            const Int sg = Dot(m_vectors[s], m_images[g]);
            self = self + a * (gs + sg + a * ea);
            m_vectors[g].AddMultiple(a, m_vectors[s]);
            m_images[g].AddMultiple(a, m_images[s]);
            m = m - a * mu;
            ++steps;
            if (c - steps >= 0) {
                const int next = m_slot[c - steps];
                gs = Dot(m_vectors[g], m_images[next]);
            }
        }
        if (steps == 0) {
            return 0;
        }
        // Gamma now stands where the last neighbour stood, the neighbours one further on in
        // their order, without those whose multiplicity became 0.
        const int first = c + 1 - steps;
        // Written before read (clearing them costs more than the rest of a short sweep).
        std::array<int, kVectorSize + 1> passed;
        std::array<int, kVectorSize + 1> gone;
        int kept = 0, freed = 0;
        for (int p = first; p <= c; ++p) {
            const int slot = m_slot[p];
            if (m_multiplicities[slot] != 0) {
                passed[kept++] = slot;
            } else {
                gone[freed++] = slot;
            }
        }
        m_slot[first] = g;
        for (int t = 0; t < kept; ++t) {
            m_slot[first + 1 + t] = passed[t];
        }
        for (int p = c + 2; p < m_size; ++p) {
            m_slot[p - freed] = m_slot[p];
        }
        m_size -= freed;
        for (int t = 0; t < freed; ++t) {
            m_slot[m_size + t] = gone[t];
        }
        Forget(g);
        return steps;
    }

    // The other reflection, as ReflectThroughNeighbours takes it: the vector at c+1 (beta) stays as
    // it is and passes to the left, and each neighbour alpha it passes becomes alpha + a*beta,
    // while beta's multiplicity loses a copies of the neighbour's each time (beta's holds more than
    // that). The same rules as ReflectThroughNeighbours decide which steps are the list's next
    // merges. Returns the number of merges done, at most `budget`.
    int ReflectNeighbours(int c, int budget) {
        const int b = m_slot[c + 1];
        Int mb = m_multiplicities[b];
        const Int eb = FormOfSlot(b, b);
        int steps = 0;
        while (steps < budget && c - steps >= 0) {
            const int s = m_slot[c - steps];
            const Int gs = FormOfSlot(b, s);  // <beta, alpha>
            if (!(gs < 0) || !(eb == 1) || !(FormOfSlot(s, s) == 1)) {
                break;
            }
            const Int a = -gs;
            const Int& ma = m_multiplicities[s];
            // The Kronecker decomposition's second reflection with something of beta left.
            if (!(mb >= 1) || !(ma >= 0) || ProductAtMost(a, mb, ma) || !ProductAtMost(a, ma, mb) ||
                mb - a * ma == 0) {
                break;
            }
            mb = mb - a * ma;
            m_vectors[s].AddMultiple(a, m_vectors[b]);
            m_images[s].AddMultiple(a, m_images[b]);
            Forget(s);
            ++steps;
        }
        m_multiplicities[b] = mb;
        // Beta now stands where the last neighbour stood, the neighbours one further on.
        for (int p = c + 1; p > c + 1 - steps; --p) {
            m_slot[p] = m_slot[p - 1];
        }
        m_slot[c + 1 - steps] = b;
        return steps;
    }

    // The vectors at first, first+1, ... now are those that stood at from[0], from[1], ...
    void Permute(int first, int size, const std::array<int, kVectorSize>& from) {
        const auto old = m_slot;
        for (int t = 0; t < size; ++t) {
            m_slot[first + t] = old[from[t]];
        }
    }

private:
    static_assert(kVectorSize <= 32);

    // The form of two slots' vectors, computed when first asked for.
    const Int& FormOfSlot(int sx, int sy) {
        const std::size_t at = static_cast<std::size_t>(sx * m_stride + sy);
        const Bits bit = Bits{1} << sy;
        if ((m_known[sx] & bit) == 0) {
            m_form[at] = Dot(m_vectors[sx], m_images[sy]);
            m_known[sx] |= bit;
        }
        return m_form[at];
    }

    // The slot of alpha or beta when the recipe gives that vector itself, else -1.
    static int Kept(const Recipe<Int>& r, int alpha, int beta) {
        if (r.onBeta == 1 && r.onAlpha == 0) {
            return beta;
        }
        return r.onBeta == 0 && r.onAlpha == 1 ? alpha : -1;
    }

    // Vector x leaves the list; those after it move up by one.
    void Erase(int x) {
        const int freed = m_slot[x];
        for (int p = x; p + 1 < m_size; ++p) {
            m_slot[p] = m_slot[p + 1];
        }
        m_slot[--m_size] = freed;
    }

    // Slot `out` := r.onBeta * (slot beta) + r.onAlpha * (slot alpha), and the same of the
    // images, and its forms are unknown; `out` may be alpha or beta.
    void Combine(const Recipe<Int>& r, int beta, int alpha, int out) {
        if ((out == beta && r.onBeta == 1) || (out == alpha && r.onAlpha == 1)) {
            // A multiple of the other added in place: only the other's entries change.
            const int added = out == beta ? alpha : beta;
            const Int& times = out == beta ? r.onAlpha : r.onBeta;
            m_vectors[out].AddMultiple(times, m_vectors[added]);
            m_images[out].AddMultiple(times, m_images[added]);
        } else {
            m_vectors[out].Combine(r.onBeta, m_vectors[beta], r.onAlpha, m_vectors[alpha]);
            m_images[out].Combine(r.onBeta, m_images[beta], r.onAlpha, m_images[alpha]);
        }
        Forget(out);
    }

    // The forms of the vector in that slot are unknown: its row, and its column in every row (a
    // sweep of fixed length over all the rows, which the compiler turns into a few vector
    // operations, where one over the list's rows cost a loop step each).
    void Forget(int slot) {
        const Bits keep = ~(Bits{1} << slot);
        for (Bits& row : m_known) {
            row &= keep;
        }
        m_known[slot] = 0;
    }

    // The vectors, images, multiplicities and forms of the slots. A list on machine integers
    // takes the thread's spare storage when no other list holds it, as it was left: 2(n + 1)
    // vectors of kVectorSize entries and (n + 1)^2 forms, zeroed anew for each of the n + 1
    // decompositions' lists of every step, cost about as much as a short decomposition. That is
    // sound because a SparseVector is 0 outside its support after every operation (so a used one
    // is a zero vector once cleared, and AppendUnit clears it, Combine writes every entry of the
    // union of the supports and zeroes the rest), a multiplicity is written before it is read,
    // and a form is read only where m_known says it was computed since Clear.
    struct Storage {
        std::vector<SparseVector<Int>> vectors;  // [slot]
        std::vector<SparseVector<Int>> images;   // [slot]
        std::vector<Int> multiplicities;         // [slot]
        std::vector<Int> form;  // [slot x * (capacity + 1) + slot y], valid where known
        bool taken = false;
    };
    static Storage& Take(std::unique_ptr<Storage>& own, int capacity) {
        thread_local Storage spare;
        if (spare.taken || !MachineWord<Int>::kMachine) {
            own = std::make_unique<Storage>();
        }
        Storage& storage = own ? *own : spare;
        storage.taken = true;
        const auto slots = static_cast<std::size_t>(capacity + 1);
        // Grown one element at a time: a resize fills the new block at once, which here cost
        // several times more (a long `rep stos`) than the elements' own zeroing.
        const auto grow = [](auto& values, std::size_t size) {
            values.reserve(size);
            while (values.size() < size) {
                values.emplace_back();
            }
        };
        grow(storage.vectors, slots);
        grow(storage.images, slots);
        grow(storage.multiplicities, slots);
        grow(storage.form, slots * slots);
        return storage;
    }

    const ArrowCounts<Int>& m_q;
    const int m_capacity;
    int m_size = 0;
    std::array<int, kVectorSize + 1> m_slot{};    // [position]: its slot; [capacity]: scratch
    std::array<Bits, kVectorSize + 1> m_known{};  // [slot x]: bit y set where <x, y> is kept
    std::unique_ptr<Storage> m_own;               // when the spare is taken or not for Int
    Storage& m_storage;
    // The storage's arrays, which Take has grown and nothing resizes while the list holds them
    // (one load less on every access of the merges' inner steps).
    SparseVector<Int>* const m_vectors = m_storage.vectors.data();
    SparseVector<Int>* const m_images = m_storage.images.data();
    Int* const m_multiplicities = m_storage.multiplicities.data();
    Int* const m_form = m_storage.form.data();
    const int m_stride = m_capacity + 1;  // of m_form's rows
};

// Replaces alpha (multiplicity ma) and beta (mb), with a = -<beta, alpha> >= 1, by at most two
// vectors with the same weighted sum, case for case as the 32-bit merge does.
template <class Int>
Outcome Merge(const Int& ma, const Int& mb, const Int& ea, const Int& eb, const Int& a,
              Merged<Int>& out) {
    if (ea == 1 && eb == 1) {
        Kronecker<Int> k;
        if (!Decompose(mb, ma, a, k)) {
            return Outcome::NoResult;
        }
        out = {{k.x1, k.y1}, {k.x2, k.y2}, k.m1, k.m2};
    } else if (ea == 1 && eb <= 0 && ma - a * mb >= 0) {
        out = {{1, a}, {0, 1}, mb, ma - a * mb};
    } else if (ea <= 0 && eb == 1 && mb - a * ma > 0) {
        out = {{1, 0}, {a, 1}, mb - a * ma, ma};
    } else if (ea <= 0 && eb == 1 && mb - a * ma == 0) {
        out = {{a, 1}, {0, 0}, ma, 0};
    } else {
        out = {{mb, ma}, {0, 0}, 1, 0};
    }
    return Outcome::Done;
}

// The generic decomposition of `target` on q in q's vertex order: the number of vectors.
template <class Int>
CountOrOutcome GenericDecomposition(const ArrowCounts<Int>& q, const VectorOf<Int>& target,
                                    WorkList<Int>& list) {
    const int n = q.m_n;
    if (n > 0 && q.m_order.empty()) {
        return Outcome::NoVertexOrder;
    }
    list.Clear();
    for (const int v : q.m_order) {
        if (target[v] != 0) {
            list.AppendUnit(v, target[v]);
        }
    }
    // Neighbours before this position are known to be in order: after a merge of neighbours at
    // c, the list before c is as it was, and its neighbours were in order when c was chosen.
    int checked = 0;
    for (int merges = 0; list.Size() > 1; ++merges) {
        if (merges == kMaxMerges) {
            return Outcome::NoResult;
        }
        if (!PassHolds<Int>()) {
            // Early stop: on meaningless multiplicities the merges could go on to kMaxMerges.
            return Outcome::OutOfRange;
        }
        const int count = list.Size();
        // The closest pair c < j with <beta_j, beta_c> < 0, the smallest c among equals.
        int c = -1, j = -1;
        for (int distance = 1; distance < count && c < 0; ++distance) {
            for (int first = distance == 1 ? checked : 0; first + distance < count; ++first) {
                if (list.Form(first + distance, first) < 0) {
                    c = first;
                    j = first + distance;
                    break;
                }
            }
        }
        if (c < 0) {
            break;
        }
        if (j - c == 1) {
            // Most merges reflect a vector through a block of others, one neighbour at a time.
            int steps = list.ReflectThroughNeighbours(c, kMaxMerges - merges);
            if (steps == 0) {
                steps = list.ReflectNeighbours(c, kMaxMerges - merges);
            }
            if (steps > 0) {
                merges += steps - 1;
                checked = std::max(c - steps, 0);
                continue;
            }
        }
        checked = j - c == 1 ? std::max(c - 1, 0) : 0;
        if (j - c > 1) {
            // The vectors between that meet beta_j go in front of the pair, the others behind it.
            std::array<int, kVectorSize> from{};
            int size = 0;
            for (int k = c + 1; k < j; ++k) {
                if (list.Form(j, k) != 0) {
                    from[size++] = k;
                }
            }
            const int before = size;
            from[size++] = c;
            from[size++] = j;
            for (int k = c + 1; k < j; ++k) {
                if (list.Form(j, k) == 0) {
                    from[size++] = k;
                }
            }
            list.Permute(c, size, from);
            c += before;
        }
        const Int ea = list.Form(c, c);
        const Int eb = list.Form(c + 1, c + 1);
        const Int a = -list.Form(c + 1, c);
        Merged<Int> merged;
        const Outcome failure =
            Merge<Int>(list.Multiplicity(c), list.Multiplicity(c + 1), ea, eb, a, merged);
        if (failure != Outcome::Done) {
            return failure;
        }
        list.Replace(c, merged);
    }
    return list.Size();
}

}  // namespace calc
