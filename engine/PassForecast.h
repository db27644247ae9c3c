#pragma once

// Forecasts, before a step of a calculation starts, that its numbers cannot fit 64 bits, so that
// the pass runner starts it on 128-bit integers instead of running a 64-bit pass that can only
// leave its range. Internal to the engine: included by PerpendicularCategory.cpp.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "engine/FormTable.h"
#include "engine/MachineWord.h"
#include "engine/SinksFirst.h"

namespace calc {

// Whether the quiver DerivedQuiver builds from these forms surely has a count of paths between
// two vertices of at least 2^63: i->j with -forms(i,j) arrows where that is positive and j->i was
// not taken (for i < j, where forms(i,j) < 0; for i > j, where also forms(j,i) >= 0).
// It computes, in doubles, the number of paths from each vertex (to all ends together), and then
// the counts from the vertex with the most to each end, and looks at the largest of those.
// Why it is sound: each of these numbers is a sum of products of non-negative numbers, reached
// through at most 4 * 31 * 31 roundings to nearest, each with a relative error at most 2^-53; so
// a computed value exceeds the true one by a factor below 1 + 2^-40, and a computed count of at
// least 2^64 is a true one of at least 2^63. False where the forms are exact integers (no bound
// is needed there) or the arrows close a cycle (that quiver has no vertex order, and a step on
// it ends before counting paths).
template <class Int>
bool DerivedPathsReach2To63(const FormTable<Int>& forms) {
    if constexpr (!MachineWord<Int>::kMachine) {
        return false;
    } else {
        const int m = forms.Size();
        std::array<ObjectSet, kVectorSize> heads{};
        for (int i = 0; i < m; ++i) {
            for (ObjectSet rest = forms.Meets(i); rest != 0; rest &= rest - 1) {
                const int j = std::countr_zero(rest);
                if (forms(i, j) < 0 && (i < j || !(forms(j, i) < 0))) {
                    heads[i] |= ObjectSet{1} << j;
                }
            }
        }
        std::array<int, kVectorSize> order{};
        if (m == 0 || ::SinksFirst(m, heads, order) < m) {
            return false;
        }
        const auto count = [&](int i, int j) {
            const auto c = Magnitude(forms(i, j));
            if constexpr (sizeof(c) > sizeof(std::uint64_t)) {
                // Most counts fit a word, whose conversion is one instruction.
                if (c >> 64 == 0) {
                    return static_cast<double>(static_cast<std::uint64_t>(c));
                }
            }
            return static_cast<double>(c);
        };
        // The paths from each vertex, heads before their tails.
        std::array<double, kVectorSize> from{};
        int top = order[0];
        for (int k = 0; k < m; ++k) {
            const int i = order[k];
            double sum = 1;
            for (ObjectSet rest = heads[i]; rest != 0; rest &= rest - 1) {
                const int j = std::countr_zero(rest);
                sum += count(i, j) * from[j];
            }
            from[i] = sum;
            top = sum > from[top] ? i : top;
        }
        // The counts from `top` to each end, tails before their heads.
        std::array<double, kVectorSize> row{};
        row[top] = 1;
        double most = 1;
        for (int k = m - 1; k >= 0; --k) {
            const int i = order[k];
            if (row[i] == 0) {
                continue;
            }
            most = std::max(most, row[i]);
            for (ObjectSet rest = heads[i]; rest != 0; rest &= rest - 1) {
                const int j = std::countr_zero(rest);
                row[j] += count(i, j) * row[i];
            }
        }
        return most >= 0x1p64;
    }
}

}  // namespace calc
