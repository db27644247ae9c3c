#include "engine/KroneckerDecomposition.h"

namespace {

using Wide = __int128;

struct Pair {
    Wide f = 0;
    Wide g = 0;
};

Wide Form(const Pair& p, const Pair& q, Wide a) {
    return p.f * q.f + p.g * q.g - a * p.f * q.g;
}

}  // namespace

bool KroneckerDecomposition(std::int64_t x, std::int64_t y, std::int64_t a,
                            KroneckerSummands& out) {
    if (a < 0 || x < 0 || y < 0) {
        return false;
    }
    KroneckerSummands r;
    if (x == 0) {
        r = {0, 1, y, 0, 0, 0};
    } else if (a == 0) {
        r = {1, 0, x, 0, 1, y};
    } else if (a == 1) {
        if (x == y) {
            r = {1, 1, x, 0, 0, 0};
        } else if (x > y) {
            r = {1, 0, x - y, 1, 1, y};
        } else {
            r = {1, 1, x, 0, 1, y - x};
        }
    } else if (a == 2 && x == y) {
        r = {1, 1, x, 0, 0, 0};
    } else {
        const Wide X = x, Y = y, A = a;
        if (X * X + Y * Y - A * X * Y <= 0) {
            out = {x, y, 1, 0, 0, 0};  // imaginary: the vector stays whole
            return true;
        }
        // Walk the real roots (c_k, c_k+1) or (c_k+1, c_k) until the ratio x/y is passed,
        // comparing x/y with f/g as x*g against f*y. The summands never exceed a*(x+y), so the
        // bound only guards the arithmetic.
        const Wide bound = A * (X + Y) + 1;
        const bool lower = 2 * X <= A * Y;
        Pair p = lower ? Pair{0, 1} : Pair{1, 0};
        Pair q = lower ? Pair{1, A} : Pair{A, 1};
        if (a == 2) {
            // With two arrows the roots grow by one a step, (k, k+1) or (k+1, k), so the walk
            // would take about min(x,y)/|x-y| steps. It stops at the first k >= 1 with
            // k*|x-y| >= the smaller entry: jump there (x != y here).
            const Wide small = lower ? X : Y;
            const Wide gap = lower ? Y - X : X - Y;
            Wide k = (small + gap - 1) / gap;
            k = k < 1 ? 1 : k;
            p = lower ? Pair{k - 1, k} : Pair{k, k - 1};
            q = lower ? Pair{k, k + 1} : Pair{k + 1, k};
        }
        while (lower ? X * q.g > q.f * Y : X * q.g < q.f * Y) {
            const Pair next{A * q.f - p.f, A * q.g - p.g};
            p = q;
            q = next;
            if (q.f > bound || q.g > bound) {
                return false;
            }
        }
        Pair first = p, second = q;
        if (Form(p, q, A) != 0) {
            if (Form(q, p, A) != 0) {
                return false;
            }
            first = q;
            second = p;
        }
        const Wide det = first.f * second.g - second.f * first.g;
        if (det == 0) {
            return false;
        }
        Wide m1 = (X * second.g - Y * second.f) / det;
        Wide m2 = (Y * first.f - X * first.g) / det;
        if (m1 == 0) {
            first = second;
            m1 = m2;
            m2 = 0;
        }
        r = {static_cast<std::int64_t>(first.f),  static_cast<std::int64_t>(first.g),
             static_cast<std::int64_t>(m1),       static_cast<std::int64_t>(second.f),
             static_cast<std::int64_t>(second.g), static_cast<std::int64_t>(m2)};
    }
    out = r;
    return true;
}
