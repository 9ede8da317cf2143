#!/usr/bin/env bash
# Start-up benchmark: starts the program and a bare Qt window (one Chinese label) on the same
# Xvfb, several times each, and prints the medians of the time until the window is mapped and
# of the resident memory one second later, their ratios, and the CPU used while idle.
# Run after a build: bench/startup.sh [runs]   (default 9)
#   XS_TABLE_LINES=100000  the program starts with a code table of that many lines, against the
#                          same program without one (in place of the bare window)
#   XS_PROGRAM=folder      the program and its modules from another build folder
#   XS_SHOT=file.png       a screenshot of the program's first window (first round)
#   XS_BEFORE=folder       also an earlier build (its program and modules) in the same rounds,
#                          the two programs' order swapped every round: a start right after
#                          the bare window's runs slower (about 8 ms with one build in both places)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
RUNS="${1:-9}"
# The rounds run on an X server of their own: the script starts again on one.
if [[ -z "${XS_STARTUP_ON_DISPLAY:-}" ]]; then
  cmake --build "$BUILD" --parallel "${XS_JOBS:-4}" --target xingsuo barewindow windowshot >/dev/null
  XS_STARTUP_ON_DISPLAY=1 exec "$ROOT/tests/support/ondisplay.sh" "$0" "$@"
fi
PROGRAM="${XS_PROGRAM:-$BUILD}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME="$work" XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"   # its own single-instance guard
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# One start: prints "<ms until mapped> <RSS kB one second later> <CPU ticks in the next second>".
measure() {
  local program="$1" title="$2" folder="$3"
  local start pid mapped rss ticks0 ticks1
  start=$(now_ms)
  (cd "$folder" && exec "$program") >"$work/last.log" 2>&1 &
  pid=$!
  mapped=""
  for _ in $(seq 2000); do
    if xwininfo -name "$title" 2>/dev/null | grep -q "IsViewable"; then
      mapped=$(( $(now_ms) - start ))
      break
    fi
    sleep 0.005
  done
  if [[ -n "${shot_now:-}" && -n "$mapped" ]]; then
    sleep 0.5
    "$BUILD/bench/windowshot" grab "$(xwininfo -name "$title" | awk '/Window id:/ {print $4}')" "$shot_now" >/dev/null 2>&1 || true
    sleep 0.5
  else
    sleep 1
  fi
  if [[ ! -e "/proc/$pid/status" ]]; then
    # Gone within the second (it did not start): told, and left out of the figures.
    echo "a start of $program ended early: $(tail -n 3 "$work/last.log" | tr '\n' ' ')" >&2
    echo "gone gone gone"
    return
  fi
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  ticks0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 1
  ticks1=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo "$ticks0")
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  echo "${mapped:-timeout} $rss $(( ticks1 - ticks0 ))"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# "median (min-max, middle half p25-p75)"
spread() {
  sort -n | awk '{a[NR]=$1} END {printf "%s (%s-%s, p25-p75 %s-%s)", a[int((NR+1)/2)], a[1], a[NR], a[int((NR+3)/4)], a[int((3*NR+3)/4)]}'
}

program_dir="$work/program"
mkdir -p "$program_dir"/{CONFIG,文章,编码文件,mb,跟打进度,skin}
# The program with its modules, as it is installed.
cp "$PROGRAM/xingsuo" "$PROGRAM"/xs*.so "$program_dir/"
floor_name="bare window"
if [[ -n "${XS_TABLE_LINES:-}" ]]; then
  # The same program in a second folder, without the table (86.txt is the default table).
  floor_name="no table"
  cp -r "$program_dir" "$work/floor"
  awk -v n="$XS_TABLE_LINES" 'BEGIN { for (i = 0; i < n; ++i) printf "词%d\t%c%c%c%c\n", i, 97 + i % 26, 97 + int(i / 26) % 26, 97 + int(i / 676) % 26, 97 + int(i / 17576) % 26 }' \
    > "$program_dir/编码文件/86.txt"
fi
shot="${XS_SHOT:-}"
if [[ -n "${XS_BEFORE:-}" ]]; then
  mkdir -p "$work/before"/{CONFIG,文章,编码文件,mb,跟打进度,skin}
  cp "$XS_BEFORE/xingsuo" "$XS_BEFORE"/xs*.so "$work/before/"
  cp -r "$program_dir/编码文件/." "$work/before/编码文件/"
fi

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
declare -a p_map p_rss p_idle b_map b_rss b_idle e_map e_rss
measure_before() {
  rm -rf "$work/config"
  shot_now=""
  read -r m r t < <(measure "$work/before/xingsuo" "星梭跟打器v1.82 " "$work/before")
  [[ "$m" != gone ]] && { e_map+=("$m"); e_rss+=("$r"); }
}
for i in $(seq "$RUNS"); do
  [[ -n "${XS_BEFORE:-}" && $((i % 2)) == 0 ]] && measure_before
  rm -rf "$work/config"
  shot_now=""; [[ $i == 1 ]] && shot_now="$shot"
  read -r m r t < <(measure "$program_dir/xingsuo" "星梭跟打器v1.82 " "$program_dir")
  [[ "$m" != gone ]] && { p_map+=("$m"); p_rss+=("$r"); p_idle+=("$t"); }
  [[ -n "${XS_BEFORE:-}" && $((i % 2)) == 1 ]] && measure_before
  rm -rf "$work/config"
  if [[ -n "${XS_TABLE_LINES:-}" ]]; then
    shot_now=""
    read -r m r t < <(measure "$work/floor/xingsuo" "星梭跟打器v1.82 " "$work/floor")
  else
    shot_now=""
    read -r m r t < <(measure "$BUILD/bench/barewindow" "bare window" "$work")
  fi
  [[ "$m" != gone ]] && { b_map+=("$m"); b_rss+=("$r"); b_idle+=("$t"); }
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

pm=$(printf '%s\n' "${p_map[@]}" | median); pr=$(printf '%s\n' "${p_rss[@]}" | median)
bm=$(printf '%s\n' "${b_map[@]}" | median); br=$(printf '%s\n' "${b_rss[@]}" | median)
pi=$(printf '%s\n' "${p_idle[@]}" | median); bi=$(printf '%s\n' "${b_idle[@]}" | median)
printf '%-14s %12s %12s %18s\n' "" "mapped (ms)" "RSS (kB)" "idle CPU (ticks/s)"
printf '%-14s %12s %12s %18s\n' "program" "$pm" "$pr" "$pi"
printf '%-14s %12s %12s %18s\n' "$floor_name" "$bm" "$br" "$bi"
echo "program mapped ms: $(printf '%s\n' "${p_map[@]}" | spread)"
echo "$floor_name mapped ms: $(printf '%s\n' "${b_map[@]}" | spread)"
echo "program RSS kB: $(printf '%s\n' "${p_rss[@]}" | spread)"
echo "$floor_name RSS kB: $(printf '%s\n' "${b_rss[@]}" | spread)"
awk -v pm="$pm" -v bm="$bm" -v pr="$pr" -v br="$br" \
  'BEGIN { printf "ratios: start-up %.2fx (goal <= 1.5x), RSS %.2fx (goal <= 1.3x)\n", pm / bm, pr / br }'
if [[ -n "${XS_BEFORE:-}" ]]; then
  em=$(printf '%s\n' "${e_map[@]}" | median); er=$(printf '%s\n' "${e_rss[@]}" | median)
  echo "before mapped ms: $(printf '%s\n' "${e_map[@]}" | spread)"
  echo "before RSS kB: $(printf '%s\n' "${e_rss[@]}" | spread)"
  awk -v em="$em" -v bm="$bm" -v er="$er" -v br="$br" \
    'BEGIN { printf "before ratios: start-up %.2fx, RSS %.2fx\n", em / bm, er / br }'
fi
