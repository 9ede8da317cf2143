#!/usr/bin/env bash
# Per-key benchmark: builds the program and the bare QTextEdit, starts an Xvfb of its own and
# types the start text into both, in alternating rounds. Run: bench/keycost.sh [rounds] (default 7)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
cmake --build "$BUILD" --parallel "$(nproc)" --target xingsuo baretextedit bench_keycost >/dev/null
exec {dfd}<> <(:)
Xvfb -displayfd "$dfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
read -r -t 10 -u "$dfd" number
export DISPLAY=":$number" LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_XCB_GL_INTEGRATION=none
XS_TEST_PROGRAM="$BUILD/xingsuo" "$BUILD/bench/bench_keycost" "$@"
