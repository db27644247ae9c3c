#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>

// The largest dimension entry: seven digits, as typing, files and the calculator allow.
inline constexpr int kMaxEntry = 9999999;

// How a fuzz target reports a broken invariant: a line naming it on stderr, then abort, which
// libFuzzer records as a crash with the input that caused it.
inline void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "vorlan fuzz: invariant broken: %s\n", what);
        std::abort();
    }
}

// The longest any single calculation or command may take. The program runs calculations on the
// user's thread, so a slow one is a frozen window; the bound is generous because the targets run
// under AddressSanitizer, several times slower than a release build.
inline constexpr std::chrono::milliseconds kTimeBound{2000};

// Runs `work` and aborts when it took longer than the bound. libFuzzer's own -timeout catches
// true hangs; this catches the merely slow, and names what was slow.
template <typename Work>
void WithinTimeBound(const char* what, Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto took = std::chrono::steady_clock::now() - start;
    if (took > kTimeBound) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
        std::fprintf(stderr, "vorlan fuzz: %s took %lld ms\n", what, static_cast<long long>(ms));
        std::abort();
    }
}
