#!/usr/bin/env bash
# Installs what is missing, checks the format, then runs the stages asked for (all by default),
# each whatever the others gave, and fails at the end when the format or any stage failed:
#   normal  Release build in build/ and the whole test suite
#   asan    the same sources with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/,
#           and the whole suite there: any report fails
#   fuzz    the libFuzzer targets (clang) in build-fuzz/, each for XS_FUZZ_SECONDS (30) seconds
# e.g. ./scripts/test.sh normal, ./scripts/test.sh asan fuzz, XS_FUZZ_SECONDS=600 ./scripts/test.sh fuzz
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

stages=("$@")
[[ ${#stages[@]} -eq 0 ]] && stages=(normal asan fuzz)
for stage in "${stages[@]}"; do
  case "$stage" in
    normal | asan | fuzz) ;;
    *)
      echo "Unknown stage '$stage': use normal, asan or fuzz." >&2
      exit 2
      ;;
  esac
done

install_packages

cd "$ROOT"

export LANG=C.UTF-8 LC_ALL=C.UTF-8
export QT_QPA_PLATFORM=offscreen
# The program draws no OpenGL and turns Qt's GL probe off itself; the tests' windows do the same.
export QT_XCB_GL_INTEGRATION=none

# A stage runs inside an if, where bash ignores errexit: each step says when it failed.
# The tests that failed go into the summary at the end, where a long log cannot hide them.
run_suite() {
  rm -f "$1/Testing/Temporary/LastTestsFailed.log"
  if (cd "$1" && ctest --output-on-failure --parallel "$JOBS" --timeout 300); then
    return 0
  fi
  failures+=("tests in $(basename "$1"): $(sed 's/^[0-9]*://' "$1/Testing/Temporary/LastTestsFailed.log" 2>/dev/null | paste -sd ' ')")
  return 1
}

stage_normal() {
  build_all || return 1
  run_suite "$BUILD"
}

stage_asan() {
  local dir="$ROOT/build-asan"
  cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DXS_TEST_TIMEOUT=480 \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null || return 1
  cmake --build "$dir" --parallel "$JOBS" || return 1
  # Whole stacks for every allocation, so the suppressions name the library that leaked.
  ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:abort_on_error=0 \
    LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    XS_TEST_KEY_GAP_MS=150 \
    run_suite "$dir"
}

stage_fuzz() {
  local dir="$ROOT/build-fuzz" seconds="${XS_FUZZ_SECONDS:-30}"
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$dir" -DXS_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || return 1
  cmake --build "$dir" --parallel "$JOBS" || return 1
  rm -rf "$dir/runs"
  local pids=() names=()
  for target in "$dir"/tests/fuzz/fuzz_*; do
    [[ -x "$target" && -f "$target" ]] || continue
    local name
    name="$(basename "$target")"
    # The committed seeds stay as they are; what the run finds goes into a corpus of its own.
    # The window titles' compound text goes through Xlib, which needs a display: each target
    # has one of its own.
    mkdir -p "$dir/runs/$name/corpus"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "$ROOT/tests/support/ondisplay.sh" "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$dir/runs/$name/" "$dir/runs/$name/corpus" "$ROOT/tests/fuzz/corpus/$name" \
      >"$dir/runs/$name/log" 2>&1 &
    pids+=($!)
    names+=("$name")
  done
  local failed=0
  for i in "${!pids[@]}"; do
    local name="${names[$i]}"
    if wait "${pids[$i]}"; then
      echo "$name: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$dir/runs/$name/log")"
      continue
    fi
    failed=1
    failures+=("fuzz target $name")
    echo "$name FAILED:" >&2
    grep -E -A30 'ERROR:|fuzz check failed|runtime error' "$dir/runs/$name/log" | head -60 >&2
    for input in "$dir/runs/$name"/crash-* "$dir/runs/$name"/leak-* "$dir/runs/$name"/timeout-* "$dir/runs/$name"/oom-*; do
      [[ -f "$input" ]] || continue
      echo "failing input $(basename "$input") (base64): $(base64 -w0 "$input")" >&2
    done
  done
  return $failed
}

check_format() {
  local sources
  mapfile -t sources < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find app mainwindow features sending online tools platform tests bench -name '*.cpp' -o -name '*.h')
  if ! clang-format --dry-run --Werror "${sources[@]}"; then
    echo "Unformatted files: run clang-format -i on the files above." >&2
    return 1
  fi
}

# Every stage runs whatever an earlier one gave, so one failing test hides none of the others;
# the summary says how each went, and the script fails at the end when any did.
results=()
times=()
failures=()
status=0
for stage in format "${stages[@]}"; do
  start=$(date +%s)
  echo "=== $stage ==="
  if [[ $stage == format ]]; then
    check_format && outcome=passed || outcome=FAILED
  else
    "stage_$stage" && outcome=passed || outcome=FAILED
  fi
  [[ $outcome == FAILED ]] && status=1
  results+=("$stage $outcome")
  times+=("$stage $(($(date +%s) - start)) s")
done
echo "=== summary ==="
printf '%s\n' "${results[@]}"
for failure in "${failures[@]}"; do
  echo "failed: $failure"
done
echo "Stage times: $(
  IFS=,
  echo "${times[*]}"
)"
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
exit $status
