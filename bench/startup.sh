#!/usr/bin/env bash
# Start-up benchmark: starts the program and a bare Qt window (one Chinese label) on the same
# Xvfb, several times each, and prints the medians of the time until the window is mapped and
# of the resident memory one second later, their ratios, and the CPU used while idle.
# Run after a build: bench/startup.sh [runs]   (default 7)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
RUNS="${1:-7}"
cmake --build "$BUILD" --parallel "$(nproc)" --target xingsuo barewindow >/dev/null

display=":$((500 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
work="$(mktemp -d)"
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY="$display" LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME="$work" XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"   # its own single-instance guard
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# One start: prints "<ms until mapped> <RSS kB one second later> <CPU ticks in the next second>".
measure() {
  local program="$1" title="$2" folder="$3"
  local start pid mapped rss ticks0 ticks1
  start=$(now_ms)
  (cd "$folder" && exec "$program") >/dev/null 2>&1 &
  pid=$!
  mapped=""
  for _ in $(seq 2000); do
    if xwininfo -name "$title" 2>/dev/null | grep -q "IsViewable"; then
      mapped=$(( $(now_ms) - start ))
      break
    fi
    sleep 0.005
  done
  sleep 1
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  ticks0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 1
  ticks1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  echo "${mapped:-timeout} $rss $(( ticks1 - ticks0 ))"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

program_dir="$work/program"
mkdir -p "$program_dir"/{CONFIG,文章,编码文件,mb,跟打进度,skin}
# The program with its modules, as it is installed.
cp "$BUILD/xingsuo" "$BUILD"/xs*.so "$program_dir/"

declare -a p_map p_rss p_idle b_map b_rss b_idle
for i in $(seq "$RUNS"); do
  rm -rf "$work/config"
  read -r m r t < <(measure "$program_dir/xingsuo" "星梭跟打器v1.82 " "$program_dir")
  p_map+=("$m"); p_rss+=("$r"); p_idle+=("$t")
  read -r m r t < <(measure "$BUILD/bench/barewindow" "bare window" "$work")
  b_map+=("$m"); b_rss+=("$r"); b_idle+=("$t")
done

pm=$(printf '%s\n' "${p_map[@]}" | median); pr=$(printf '%s\n' "${p_rss[@]}" | median)
bm=$(printf '%s\n' "${b_map[@]}" | median); br=$(printf '%s\n' "${b_rss[@]}" | median)
pi=$(printf '%s\n' "${p_idle[@]}" | median); bi=$(printf '%s\n' "${b_idle[@]}" | median)
printf '%-14s %12s %12s %18s\n' "" "mapped (ms)" "RSS (kB)" "idle CPU (ticks/s)"
printf '%-14s %12s %12s %18s\n' "program" "$pm" "$pr" "$pi"
printf '%-14s %12s %12s %18s\n' "bare window" "$bm" "$br" "$bi"
awk -v pm="$pm" -v bm="$bm" -v pr="$pr" -v br="$br" \
  'BEGIN { printf "ratios: start-up %.2fx (goal <= 1.5x), RSS %.2fx (goal <= 1.3x)\n", pm / bm, pr / br }'
