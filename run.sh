#!/usr/bin/env bash
# Builds vorlan (installing missing Debian packages first) and starts the desktop program.
# Arguments are passed on: none for one new quiver, or one file name.
set -euo pipefail
args=()
for a in "$@"; do args+=("$(realpath -m -- "$a")"); done
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
cd build/app  # Help Topics opens manvorlan.htm from the working directory
exec ./vorlan "${args[@]}"
