#!/usr/bin/env bash
# Installs what is missing, checks the format, builds and runs the whole test suite.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages

cd "$ROOT"
mapfile -t sources < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find app mainwindow features sending online tools platform tests bench -name '*.cpp' -o -name '*.h')
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "Unformatted files: run clang-format -i on the files above." >&2
  exit 1
fi

build_program

export LANG=C.UTF-8 LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=offscreen

# The X11 tests need a display of their own.
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  xdpyinfo -display "$display" >/dev/null 2>&1 && break
  sleep 0.1
done
export DISPLAY="$display"

cd "$BUILD"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
