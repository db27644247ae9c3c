#pragma once

// The Euler forms among the objects of a perpendicular category, in the integers of either pass,
// with the pairs whose form is not 0 as bit sets: most forms among simple objects are 0, and the
// steps that read the table (derived quivers, the order of the result, coordinates, the forms of
// the next step's objects) run over those pairs only.
// Internal to the engine: included by PerpendicularSteps.h.

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ArrowCounts.h"
#include "engine/MachineWord.h"

namespace calc {

// A set of at most kVectorSize objects of a category, bit k for object k.
using ObjectSet = std::uint32_t;
static_assert(kVectorSize < 32);

template <class Int>
class FormTable {
public:
    FormTable() = default;
    explicit FormTable(int size)
        : m_size(size), m_values(size > 0 ? std::allocator<Int>().allocate(Capacity()) : nullptr) {}
    FormTable(FormTable&& other) noexcept { Take(other); }
    FormTable& operator=(FormTable&& other) noexcept {
        if (this != &other) {
            Free();
            Take(other);
        }
        return *this;
    }
    FormTable(const FormTable&) = delete;
    FormTable& operator=(const FormTable&) = delete;
    ~FormTable() { Free(); }

    int Size() const { return m_size; }
    // <B_i, B_j>.
    const Int& operator()(int i, int j) const {
        if ((m_rows[i] >> j & 1) == 0) {
            return m_zero;
        }
        return m_values[Pair(i, j)];
    }
    // <B_i, B_j> for a pair whose form is not 0 (j in Row(i)): the loops over those pairs read
    // it without testing the pair again.
    const Int& NonZero(int i, int j) const {
        assert((m_rows[i] >> j & 1) != 0);  // checked in the sanitizer (Debug) builds
        return m_values[Pair(i, j)];
    }
    // The j with <B_i, B_j> != 0, i itself included where <B_i, B_i> != 0.
    ObjectSet Row(int i) const { return m_rows[i]; }
    // The j != i with <B_i, B_j> != 0: the objects i "meets".
    ObjectSet Meets(int i) const { return m_rows[i] & ~(ObjectSet{1} << i); }
    // The i != j with <B_i, B_j> != 0.
    ObjectSet MetBy(int j) const { return m_columns[j] & ~(ObjectSet{1} << j); }

    // Writes <B_i, B_j> (0 until then); each pair once, before the table is read.
    void Set(int i, int j, Int value) {
        const ObjectSet bit = ObjectSet{1} << j;
        if constexpr (std::is_trivially_destructible_v<Int>) {
            // Machine values need no destruction: a value written again is overwritten, and
            // only a 0 written over one clears its bits.
            if (value == 0) {
                m_rows[i] &= ~bit;
                m_columns[j] &= ~(ObjectSet{1} << i);
                return;
            }
            std::construct_at(m_values + Pair(i, j), value);  // a plain store
            m_rows[i] |= bit;
            m_columns[j] |= ObjectSet{1} << i;
            return;
        }
        if ((m_rows[i] & bit) != 0) {  // written again
            std::destroy_at(m_values + Pair(i, j));
            m_rows[i] &= ~bit;
            m_columns[j] &= ~(ObjectSet{1} << i);
        }
        if (value == 0) {
            return;
        }
        std::construct_at(m_values + Pair(i, j), std::move(value));
        m_rows[i] |= bit;
        m_columns[j] |= ObjectSet{1} << i;
    }

    // The same for a pair not written before (as each pair of a table being filled once).
    void SetNew(int i, int j, Int value) {
        if (value == 0) {
            return;
        }
        std::construct_at(m_values + Pair(i, j), std::move(value));
        m_rows[i] |= ObjectSet{1} << j;
        m_columns[j] |= ObjectSet{1} << i;
    }

private:
    std::size_t Pair(int i, int j) const { return static_cast<std::size_t>(i * m_size + j); }
    std::size_t Capacity() const { return static_cast<std::size_t>(m_size * m_size); }

    void Take(FormTable& other) {
        m_size = std::exchange(other.m_size, 0);
        m_values = std::exchange(other.m_values, nullptr);
        m_rows = std::exchange(other.m_rows, {});
        m_columns = std::exchange(other.m_columns, {});
    }
    void Free() {
        if (m_values == nullptr) {
            return;
        }
        if constexpr (!std::is_trivially_destructible_v<Int>) {
            for (int i = 0; i < m_size; ++i) {
                for (ObjectSet rest = m_rows[i]; rest != 0; rest &= rest - 1) {
                    std::destroy_at(m_values + Pair(i, std::countr_zero(rest)));
                }
            }
        }
        std::allocator<Int>().deallocate(m_values, Capacity());
        m_values = nullptr;
    }

    int m_size = 0;
    // [i * size + j]: a value lives (is constructed) exactly where its bit of m_rows is set, so
    // the table is never zeroed: most forms among simple objects are 0, and zeroing a whole
    // size x size table of values for every step cost more than the step's forms.
    Int* m_values = nullptr;
    std::array<ObjectSet, kVectorSize> m_rows{};
    std::array<ObjectSet, kVectorSize> m_columns{};
    Int m_zero = 0;  // what a pair without a value reads
};

// The forms <v_i, v_j> among vectors on q, each summed over the entries where both v_i and the
// image of v_j are not 0. `images` are those of the vectors when the caller has them already.
template <class Int>
FormTable<Int> FormsAmong(const ArrowCounts<Int>& q, const std::vector<VectorOf<Int>>& vectors,
                          const std::vector<VectorOf<Int>>* images = nullptr) {
    using Vector = VectorOf<Int>;
    const int m = static_cast<int>(vectors.size());
    std::vector<Vector> computed;
    if (images == nullptr) {
        for (const Vector& v : vectors) {
            computed.push_back(q.Image(v));
        }
        images = &computed;
    }
    // The pairs whose form may not be 0: the images that have an entry where v_i has one.
    std::array<typename ArrowCounts<Int>::Support, kVectorSize> supports{}, imageSupports{};
    std::array<ObjectSet, kVectorSize> imagesAt{};  // [e]: the j whose image is not 0 at e
    for (int k = 0; k < m; ++k) {
        supports[k] = q.SupportOf(vectors[k]);
        imageSupports[k] = q.SupportOf((*images)[k]);
        for (auto rest = imageSupports[k]; rest != 0; rest &= rest - 1) {
            imagesAt[std::countr_zero(rest)] |= ObjectSet{1} << k;
        }
    }
    // On machine integers, bounds on the entries' sizes let most sums skip the checks.
    std::array<int, kVectorSize> sizes{}, imageSizes{};
    if constexpr (MachineWord<Int>::kMachine) {
        for (int k = 0; k < m; ++k) {
            sizes[k] = BitSize(vectors[k], q.m_n);
            imageSizes[k] = BitSize((*images)[k], q.m_n);
        }
    }
    FormTable<Int> forms(m);
    for (int i = 0; i < m; ++i) {
        ObjectSet meeting = 0;
        for (auto rest = supports[i]; rest != 0; rest &= rest - 1) {
            meeting |= imagesAt[std::countr_zero(rest)];
        }
        for (; meeting != 0; meeting &= meeting - 1) {
            const int j = std::countr_zero(meeting);
            const auto over = supports[i] & imageSupports[j];
            if constexpr (MachineWord<Int>::kMachine) {
                // At most 31 terms, each below 2^(sizes).
                if (UncheckedSumFits<Int>(sizes[i] + imageSizes[j], kVectorSize)) {
                    typename MachineWord<Int>::Signed sum = 0;
                    for (auto rest = over; rest != 0; rest &= rest - 1) {
                        const int e = std::countr_zero(rest);
                        sum += vectors[i][e].Value() * (*images)[j][e].Value();
                    }
                    forms.Set(i, j, sum);
                    continue;
                }
            }
            forms.Set(i, j, q.Dot(vectors[i], over, (*images)[j]));
        }
    }
    return forms;
}

// Whether entries t..t+3 of v are 0: on machine integers one test of their bits ORed.
template <class Int>
bool ZeroRun(const VectorOf<Int>& v, int t) {
    if constexpr (MachineWord<Int>::kMachine) {
        return (v[t].Value() | v[t + 1].Value() | v[t + 2].Value() | v[t + 3].Value()) == 0;
    } else {
        return v[t] == 0 && v[t + 1] == 0 && v[t + 2] == 0 && v[t + 3] == 0;
    }
}

// FormsOfCombinations on machine integers where every sum is bounded within the word by the
// sizes of its terms (see there); false, with `out` untouched, where some sum is not.
template <class Int>
bool SizedFormsOfCombinations(const std::vector<VectorOf<Int>>& x, const FormTable<Int>& forms,
                              const std::array<ObjectSet, kVectorSize>& supports,
                              const std::array<ObjectSet, kVectorSize>& combinationsAt,
                              FormTable<Int>& out) {
    using Signed = typename MachineWord<Int>::Signed;
    using Unsigned = typename MachineWord<Int>::Unsigned;
    const int k = static_cast<int>(x.size());
    const int m = forms.Size();
    Unsigned formSizes = 0;
    for (int t = 0; t < m; ++t) {
        for (ObjectSet us = forms.Row(t); us != 0; us &= us - 1) {
            formSizes |= Magnitude(forms.NonZero(t, std::countr_zero(us)));
        }
    }
    const int formBits = BitWidth(formSizes);
    std::array<int, kVectorSize> xBits{}, rowBits{};
    bool halves = formBits <= 63;  // every factor of every product fits 64 bits
    for (int a = 0; a < k; ++a) {
        Unsigned sizes = 0;
        for (ObjectSet ts = supports[a]; ts != 0; ts &= ts - 1) {
            sizes |= Magnitude(x[a][std::countr_zero(ts)]);
        }
        xBits[a] = BitWidth(sizes);
        const int terms = std::popcount(supports[a]);
        rowBits[a] =
            xBits[a] + formBits +
            static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(terms, 1) - 1)));
        halves = halves && xBits[a] <= 63 && rowBits[a] <= 63;
    }
    // Every form is a sum of at most m terms below 2^(mostRow + mostX); where that fits the word
    // so does every row (rowBits bounds the sum of its own terms).
    const int mostX = *std::max_element(xBits.begin(), xBits.begin() + k);
    const int mostRow = *std::max_element(rowBits.begin(), rowBits.begin() + k);
    if (!UncheckedSumFits<Int>(mostRow + mostX, m)) {
        return false;
    }
    const auto sum = [&]<bool kHalves>() {
        std::array<Signed, kVectorSize> row{};
        for (int a = 0; a < k; ++a) {
            ObjectSet rowSupport = 0;
            for (ObjectSet ts = supports[a]; ts != 0; ts &= ts - 1) {
                rowSupport |= forms.Row(std::countr_zero(ts));
            }
            for (ObjectSet us = rowSupport; us != 0; us &= us - 1) {
                row[std::countr_zero(us)] = 0;
            }
            for (ObjectSet ts = supports[a]; ts != 0; ts &= ts - 1) {
                const int t = std::countr_zero(ts);
                const Signed xt = x[a][t].Value();
                for (ObjectSet us = forms.Row(t); us != 0; us &= us - 1) {
                    const int u = std::countr_zero(us);
                    row[u] += BoundedProduct<Int, kHalves>(xt, forms.NonZero(t, u).Value());
                }
            }
            ObjectSet meeting = 0;
            for (ObjectSet us = rowSupport; us != 0; us &= us - 1) {
                meeting |= combinationsAt[std::countr_zero(us)];
            }
            for (; meeting != 0; meeting &= meeting - 1) {
                const int b = std::countr_zero(meeting);
                Signed value = 0;
                for (ObjectSet us = supports[b] & rowSupport; us != 0; us &= us - 1) {
                    const int u = std::countr_zero(us);
                    value += BoundedProduct<Int, kHalves>(row[u], x[b][u].Value());
                }
                out.SetNew(a, b, Int(value));  // each pair once: b runs over a set
            }
        }
    };
    WithBoundedProducts<Int>(halves, sum);
    return true;
}

// The forms among the combinations x_a = sum over t of x_a[t] * B_t, from those among the B_t:
// <x_a, x_b> = sum over t, u of x_a[t] * <B_t, B_u> * x_b[u]. The x_a are sparse and so are the
// forms, and so is x_a times the table.
// Most x_a of a perpendicular step are unit vectors (object a is old object t itself): for those
// the row x_a times the table is the table's row t, and against such an x_b = e_u the form is
// <B_t, B_u>; the sums they skip are 1 times a value, plus 0 (no sum that could leave a pass).
// On machine integers the sums skip the checks where bounds on the sizes of their terms keep them
// within the word (UncheckedSumFits): a row of x_a times the table has terms below
// 2^(bits of x_a + bits of the forms), a form of the row with x_b terms below
// 2^(bits of the row + bits of x_b). The coordinates and the forms are mostly small, also where
// a step's other numbers leave 64 bits.
// `supports` (when given) receives the t with x_a[t] != 0 for each a.
template <class Int>
FormTable<Int> FormsOfCombinations(const std::vector<VectorOf<Int>>& x, const FormTable<Int>& forms,
                                   std::array<ObjectSet, kVectorSize>* supportsOut = nullptr) {
    using Vector = VectorOf<Int>;
    const int k = static_cast<int>(x.size());
    const int m = forms.Size();
    std::array<ObjectSet, kVectorSize> ownSupports{};
    std::array<ObjectSet, kVectorSize>& supports = supportsOut ? *supportsOut : ownSupports;
    supports = {};
    std::array<ObjectSet, kVectorSize> combinationsAt{};  // [t]: the a with x_a[t] != 0
    for (int a = 0; a < k; ++a) {
        // The x_a hold a few objects each: four entries at a time skip the runs of zeros.
        for (int t = 0; t < m; t += 4) {
            if (t + 4 <= m && ZeroRun(x[a], t)) {
                continue;
            }
            for (int u = t; u < std::min(t + 4, m); ++u) {
                if (x[a][u] != 0) {
                    supports[a] |= ObjectSet{1} << u;
                    combinationsAt[u] |= ObjectSet{1} << a;
                }
            }
        }
    }
    FormTable<Int> out(k);
    if constexpr (std::is_same_v<Int, Checked128>) {
        if (k > 0 && SizedFormsOfCombinations(x, forms, supports, combinationsAt, out)) {
            return out;
        }
    }
    // [a]: t where x_a is the unit vector e_t, else -1.
    std::array<int, kVectorSize> unitAt;  // written for a < k
    for (int a = 0; a < k; ++a) {
        // One entry (tested by hand: std::has_single_bit is a library call where the target
        // has no popcount instruction).
        const ObjectSet ts = supports[a];
        const int t = std::countr_zero(ts);
        unitAt[a] = ts != 0 && (ts & (ts - 1)) == 0 && x[a][t] == 1 ? t : -1;
    }
    // Row a of the result from x_a times the table, given by entry (`rowAt`) and support.
    const auto formsOf = [&](int a, const auto& rowAt, ObjectSet rowSupport) {
        ObjectSet meeting = 0;  // the x_b with an entry where the row has one
        for (ObjectSet us = rowSupport; us != 0; us &= us - 1) {
            meeting |= combinationsAt[std::countr_zero(us)];
        }
        for (; meeting != 0; meeting &= meeting - 1) {
            const int b = std::countr_zero(meeting);
            if (unitAt[b] >= 0) {
                out.SetNew(a, b, rowAt(unitAt[b]));  // each pair once: b runs over a set
                continue;
            }
            Int value = 0;
            for (ObjectSet us = supports[b] & rowSupport; us != 0; us &= us - 1) {
                const int u = std::countr_zero(us);
                value.AddProduct(rowAt(u), x[b][u]);
            }
            out.SetNew(a, b, std::move(value));
        }
    };
    Vector row{};
    for (int a = 0; a < k; ++a) {
        const int unit = unitAt[a];
        if (unit >= 0) {
            formsOf(
                a, [&](int u) -> const Int& { return forms.NonZero(unit, u); }, forms.Row(unit));
            continue;
        }
        ObjectSet rowSupport = 0;
        for (ObjectSet ts = supports[a]; ts != 0; ts &= ts - 1) {
            rowSupport |= forms.Row(std::countr_zero(ts));
        }
        for (ObjectSet us = rowSupport; us != 0; us &= us - 1) {
            row[std::countr_zero(us)] = 0;
        }
        for (ObjectSet ts = supports[a]; ts != 0; ts &= ts - 1) {
            const int t = std::countr_zero(ts);
            for (ObjectSet us = forms.Row(t); us != 0; us &= us - 1) {
                const int u = std::countr_zero(us);
                row[u].AddProduct(x[a][t], forms.NonZero(t, u));
            }
        }
        formsOf(
            a, [&](int u) -> const Int& { return row[u]; }, rowSupport);
    }
    return out;
}

}  // namespace calc
