#!/usr/bin/env bash
# Per-key benchmark: builds the program and the bare QTextEdit, starts an Xvfb of its own and
# types the start text into both, in alternating rounds (XS_COMPARE_PROGRAM=another build: typed
# into in the same rounds). Run: bench/keycost.sh [rounds] (default 7)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
cmake --build "$BUILD" --parallel "${XS_JOBS:-4}" --target xingsuo baretextedit bench_keycost >/dev/null
export LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_XCB_GL_INTEGRATION=none
echo "load average: $(cut -d" " -f1-3 /proc/loadavg)"
XS_TEST_PROGRAM="${XS_TEST_PROGRAM:-$BUILD/xingsuo}" "$ROOT/tests/support/ondisplay.sh" "$BUILD/bench/bench_keycost" "$@"
