#!/usr/bin/env bash
# Builds vorlan (installing missing Debian packages first) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
exec build/cli/vorlan-calc --help "$@"
