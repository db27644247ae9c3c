#pragma once

#include <array>
#include <cstdint>

// Capacities of the engine: every store and record is fixed-size.
inline constexpr int kMaxVertices = 30;
inline constexpr int kVectorSize = 31;  // one entry more than vertices; the spare stays 0
inline constexpr int kMaxArrowsPerVertex = 300;

static_assert(sizeof(int) == 4, "the engine's vectors are 32-bit");

// A vector indexed by vertex number. Only entries 0 to n-1 have meaning for a quiver with
// n vertices; vectors the engine builds hold 0 from entry n on.
using DimensionVector = std::array<int, kVectorSize>;

// True when the value fits a vector entry (signed 32 bits).
constexpr bool FitsEntry(std::int64_t value) {
    return value >= INT32_MIN && value <= INT32_MAX;
}
