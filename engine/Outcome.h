#pragma once

// Why a calculation gave no result.
enum class Outcome {
    Done,           // the calculation gave its result
    NoVertexOrder,  // the arrows hold an oriented cycle
    OutOfRange,     // a result does not fit the engine's 32-bit vectors
    NoResult,       // the method does not apply to the input
};

// The number of vectors a calculation produced, or the outcome that explains why there are
// none. A plain value: a count converts to it implicitly, and so does a failure.
// Example: CountOrOutcome(3).count is 3; CountOrOutcome(Outcome::NoResult).Done() is false.
struct CountOrOutcome {
    Outcome outcome = Outcome::Done;
    int count = 0;  // 0 unless Done

    constexpr CountOrOutcome(int n) : count(n) {}  // NOLINT: a count converts implicitly
    constexpr CountOrOutcome(Outcome failure) : outcome(failure) {}  // NOLINT

    constexpr bool Done() const { return outcome == Outcome::Done; }
    friend constexpr bool operator==(const CountOrOutcome&, const CountOrOutcome&) = default;
};
