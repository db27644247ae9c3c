#include "engine/KroneckerDecomposition.h"

namespace {

// The decomposition in any integer type wide enough for a*(x+y)*(x+y): __int128 for 64-bit
// inputs, BigInteger for any others. Summands come back in the same type.
template <class Int>
struct Summands {
    Int x1 = 0, y1 = 0, m1 = 0;
    Int x2 = 0, y2 = 0, m2 = 0;
};

template <class Int>
struct Pair {
    Int f = 0;
    Int g = 0;
};

template <class Int>
Int Form(const Pair<Int>& p, const Pair<Int>& q, const Int& a) {
    return p.f * q.f + p.g * q.g - a * p.f * q.g;
}

template <class Int>
bool Decompose(const Int& x, const Int& y, const Int& a, Summands<Int>& out) {
    if (a < 0 || x < 0 || y < 0) {
        return false;
    }
    const Int zero = 0;
    const Int one = 1;
    if (x == 0) {
        out = {zero, one, y, zero, zero, zero};
    } else if (a == 0) {
        out = {one, zero, x, zero, one, y};
    } else if (a == 1) {
        if (x == y) {
            out = {one, one, x, zero, zero, zero};
        } else if (x > y) {
            out = {one, zero, Int(x - y), one, one, y};
        } else {
            out = {one, one, x, zero, one, Int(y - x)};
        }
    } else if (a == 2 && x == y) {
        out = {one, one, x, zero, zero, zero};
    } else {
        if (x * x + y * y - a * x * y <= 0) {
            out = {x, y, one, zero, zero, zero};  // imaginary: the vector stays whole
            return true;
        }
        // Walk the real roots (c_k, c_k+1) or (c_k+1, c_k) until the ratio x/y is passed,
        // comparing x/y with f/g as x*g against f*y. The summands never exceed a*(x+y), so the
        // bound only guards the arithmetic.
        const Int bound = a * (x + y) + 1;
        const bool lower = 2 * x <= a * y;
        Pair<Int> p = lower ? Pair<Int>{zero, one} : Pair<Int>{one, zero};
        Pair<Int> q = lower ? Pair<Int>{one, a} : Pair<Int>{a, one};
        if (a == 2) {
            // With two arrows the roots grow by one a step, (k, k+1) or (k+1, k), so the walk
            // would take about min(x,y)/|x-y| steps. It stops at the first k >= 1 with
            // k*|x-y| >= the smaller entry: jump there (x != y here).
            const Int small = lower ? x : y;
            const Int gap = lower ? Int(y - x) : Int(x - y);
            Int k = (small + gap - 1) / gap;
            k = k < 1 ? one : k;
            p = lower ? Pair<Int>{Int(k - 1), k} : Pair<Int>{k, Int(k - 1)};
            q = lower ? Pair<Int>{k, Int(k + 1)} : Pair<Int>{Int(k + 1), k};
        }
        while (lower ? x * q.g > q.f * y : x * q.g < q.f * y) {
            Pair<Int> next{a * q.f - p.f, a * q.g - p.g};
            p = q;
            q = next;
            if (q.f > bound || q.g > bound) {
                return false;
            }
        }
        Pair<Int> first = p, second = q;
        if (Form(p, q, a) != 0) {
            if (Form(q, p, a) != 0) {
                return false;
            }
            first = q;
            second = p;
        }
        const Int det = first.f * second.g - second.f * first.g;
        if (det == 0) {
            return false;
        }
        Int m1 = (x * second.g - y * second.f) / det;
        Int m2 = (y * first.f - x * first.g) / det;
        if (m1 == 0) {
            first = second;
            m1 = m2;
            m2 = 0;
        }
        out = {first.f, first.g, m1, second.f, second.g, m2};
    }
    return true;
}

}  // namespace

bool KroneckerDecomposition(std::int64_t x, std::int64_t y, std::int64_t a,
                            KroneckerSummands& out) {
    using Wide = __int128;
    Summands<Wide> r;
    if (!Decompose<Wide>(x, y, a, r)) {
        return false;
    }
    out = {static_cast<std::int64_t>(r.x1), static_cast<std::int64_t>(r.y1),
           static_cast<std::int64_t>(r.m1), static_cast<std::int64_t>(r.x2),
           static_cast<std::int64_t>(r.y2), static_cast<std::int64_t>(r.m2)};
    return true;
}

bool KroneckerDecomposition(const BigInteger& x, const BigInteger& y, const BigInteger& a,
                            BigKroneckerSummands& out) {
    Summands<BigInteger> r;
    if (!Decompose<BigInteger>(x, y, a, r)) {
        return false;
    }
    out = {r.x1, r.y1, r.m1, r.x2, r.y2, r.m2};
    return true;
}
