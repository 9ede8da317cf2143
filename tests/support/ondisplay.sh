#!/usr/bin/env bash
# Runs one X11 test program on an X server of its own: the focus, the grabs and the faked keys
# of one test never meet another's, so the X11 tests run side by side. Xvfb picks a free display
# number itself and writes it to the pipe, so two tests starting at once never share one.
set -u

exec {dfd}<> <(:)
log="$(mktemp "${TMPDIR:-/tmp}/xs-ondisplay.XXXXXX")"
Xvfb -displayfd "$dfd" -screen 0 1280x1024x24 -nolisten tcp 2>"$log" &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -f "$log"' EXIT
# A busy machine can take its time to start a server: the bound is generous.
if ! read -r -t 60 -u "$dfd" number; then
  echo "Xvfb did not start:" >&2
  cat "$log" >&2
  exit 1
fi
exec {dfd}<&-
export DISPLAY=":$number"
"$@"
