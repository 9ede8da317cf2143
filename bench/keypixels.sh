#!/usr/bin/env bash
# Keystroke-to-pixels benchmark: builds the program and the bare QTextEdit and, on an X server
# of its own, times each key of the start text until its pixels reach the entry pane, in
# alternating rounds (XS_COMPARE_PROGRAM=another build: in the same rounds); "shots <folder>" saves
# pictures of the panes while the text is typed. Run: bench/keypixels.sh [rounds] (default 9)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
cmake --build "$BUILD" --parallel "${XS_JOBS:-4}" --target xingsuo baretextedit bench_keypixels >/dev/null
export LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_XCB_GL_INTEGRATION=none
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
XS_TEST_PROGRAM="${XS_TEST_PROGRAM:-$BUILD/xingsuo}" "$ROOT/tests/support/ondisplay.sh" "$BUILD/bench/bench_keypixels" "$@"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
