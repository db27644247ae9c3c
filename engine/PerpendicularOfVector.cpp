#include "engine/CheckedArithmetic.h"
#include "engine/Decomposition.h"
#include "engine/EulerMatrix.h"
#include "engine/Quiver.h"

namespace {

using Vectors = std::array<DimensionVector, kVectorSize>;

bool SameOnVertices(const DimensionVector& a, const DimensionVector& b, int n) {
    for (int e = 0; e < n; ++e) {
        if (a[e] != b[e]) {
            return false;
        }
    }
    return true;
}

// The simple objects from the collected projective (injective) objects. F(k, j) is the
// number of arrows between the objects of the new quiver; an object settles once every pending
// object has F 0 against it, and loses the settled simple objects it contains.
Counted SettleSimpleObjects(const EulerMatrix& form, bool right, int n, const Vectors& collected,
                            int m, Vectors& rows) {
    EulerMatrix::Forms forms;
    form.AllForms(collected, m, forms);
    std::array<std::array<std::int64_t, kVectorSize>, kVectorSize> f{};
    for (int k = 0; k < m; ++k) {
        for (int j = 0; j < m; ++j) {
            const __int128 value = right ? forms[j][k] : forms[k][j];
            if (value < INT64_MIN || value > INT64_MAX) {
                return Outcome::OutOfRange;
            }
            f[k][j] = static_cast<std::int64_t>(value);
        }
    }
    rows = collected;
    std::array<bool, kVectorSize> settled{};
    int pending = m;
    while (pending > 0) {
        bool progress = false;
        for (int k = 0; k < m; ++k) {
            bool ready = !settled[k];
            for (int j = 0; j < m && ready; ++j) {
                ready = j == k || settled[j] || f[k][j] == 0;
            }
            if (!ready) {
                continue;
            }
            for (int j = 0; j < m; ++j) {
                if (j != k && settled[j] && f[k][j] != 0 &&
                    !AddMultiple(rows[k], -f[k][j], rows[j], n, rows[k])) {
                    return Outcome::OutOfRange;
                }
            }
            settled[k] = true;
            --pending;
            progress = true;
        }
        // The collected objects of a vector the method applies to never block each other; a
        // pass without progress would repeat forever, and unsettled rows are no simple objects.
        if (!progress) {
            return Outcome::NoResult;
        }
    }
    return m;
}

}  // namespace

Counted Quiver::PerpendicularOfVector(bool right, Decomposition& record) {
    const int n = m_vertexCount;
    if (!m_vertexList && n > 0 && !BuildVertexOrder(-1, -1, m_vertexList)) {
        return Outcome::NoVertexOrder;  // path counts are infinite, and so is the category
    }
    const DimensionVector& d = record.m_target;
    Vectors ends{};  // projective (right) or injective (left) vectors, zero from entry n on
    if (!AllPaths(right ? Side::Right : Side::Left, ends)) {
        return Outcome::OutOfRange;
    }

    // A projective (injective) d: the category is the representations that vanish at that
    // vertex, whose simple objects are the other simple representations.
    for (int i = 0; i < n; ++i) {
        if (ends[i] == d) {
            for (int k = 0; k < n; ++k) {
                for (int e = 0; e < n; ++e) {
                    record.m_vectors[k][e] = k < n - 1 && e == (k < i ? k : k + 1) ? 1 : 0;
                }
            }
            record.m_vectorCount = n - 1;
            return n - 1;
        }
    }

    // The projective (injective) objects of the category: the summands of the generic
    // decompositions of p_i - c*d, without repeats, in order of first appearance.
    const EulerMatrix form(*this);
    // c_i = <d, p_i> (right) or <i_i, d> (left): d is on the same side of every form, so its
    // image on that side is found once.
    EulerMatrix::Image dImage{};
    const EulerMatrix::Support dSupport = form.SupportOf(d);
    if (right) {
        form.CoimageOf(d, dSupport, dImage);
    } else {
        form.ImageOf(d, dSupport, dImage);
    }
    Vectors collected{};
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const __int128 c = EulerMatrix::Dot(ends[i], form.SupportOf(ends[i]), dImage);
        Decomposition t;
        t.Reset(kVectorSize);
        if (c < INT64_MIN || c > INT64_MAX ||
            !AddMultiple(ends[i], -static_cast<std::int64_t>(c), d, n, t.m_target)) {
            return Outcome::OutOfRange;
        }
        // Any failure, not only overflow, ends the calculation: skipping the summands of one
        // vector would give a wrong category without a word.
        const Counted decomposed = GenericDecomposition(t, form);
        if (!decomposed.Done()) {
            return decomposed;
        }
        const int count = decomposed.count;
        for (int s = 0; s < count; ++s) {
            bool known = false;
            for (int l = 0; l < m && !known; ++l) {
                known = SameOnVertices(collected[l], t.m_vectors[s], n);
            }
            if (known) {
                continue;
            }
            // At most n-1 objects for a vector the method applies to; the record holds 31.
            if (m == kVectorSize) {
                return Outcome::NoResult;
            }
            for (int e = 0; e < n; ++e) {
                collected[m][e] = t.m_vectors[s][e];
            }
            ++m;
        }
    }

    Vectors rows{};
    const Counted settled = SettleSimpleObjects(form, right, n, collected, m, rows);
    if (!settled.Done()) {
        return settled;
    }
    for (int k = 0; k < m; ++k) {
        record.m_vectors[k] = rows[k];
    }
    record.m_vectorCount = m;
    return m;
}
