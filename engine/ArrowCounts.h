#pragma once

#include <array>
#include <vector>

#include "engine/BigInteger.h"
#include "engine/DimensionVector.h"

class Quiver;

// A vector of exact integers indexed by vertex; entries from n on are 0.
using BigVector = std::array<BigInteger, kVectorSize>;

// A quiver as the calculations see it: the number of arrows i->j for every ordered pair, with no
// bound on a count, and a vertex order with every arrow's head before its tail. The derived
// quivers of the perpendicular categories are such matrices; they are never stored as slots.
struct ArrowCounts {
    int m_n = 0;
    std::array<std::array<BigInteger, kVectorSize>, kVectorSize> m_count{};
    std::vector<int> m_order;  // front first; empty when the arrows hold an oriented cycle

    // The counts of a quiver's slot rows, in its own vertex order (built when it has none).
    static ArrowCounts Of(Quiver& q);

    // Sets m_order to the order Quiver::BuildVertexOrder would give: repeatedly the
    // lowest-numbered unplaced vertex whose heads are all placed. False for a cycle.
    bool OrderSinksFirst();

    // <a, b> = sum of a[i]*b[i] - sum over pairs of count[i][j]*a[i]*b[j].
    BigInteger Form(const BigVector& a, const BigVector& b) const;

    // b[i] - sum over j of count[i][j]*b[j] for every i < n: then <a, b> is the dot product of a
    // with it, for callers that pair one b with many a.
    BigVector Image(const BigVector& b) const;
    BigInteger Dot(const BigVector& a, const BigVector& image) const;
};
