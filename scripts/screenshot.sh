#!/usr/bin/env bash
# Renders the README screenshot: the real program under a virtual X server, with two documents
# built by synthesised input (app/screenshot), saved to docs/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target vorlan-screenshot
xvfb-run -a -s "-screen 0 1280x800x24" "$build/app/vorlan-screenshot" docs/screenshot.png
echo "wrote docs/screenshot.png"
