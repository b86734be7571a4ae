#!/usr/bin/env bash
# SIGTERM to the real program (each edition given): once its window is on the screen, the program ends
# through its own unload and exits with status 0 (not killed by the signal), and its window is gone.
# Run under tests/run_xvfb.sh.
set -u
. "$(dirname "$0")/program_end.sh"
status=0
for program in "$@"; do
  name=$(basename "$program")
  if ! start_program "$program" /dev/null; then
    echo "FAIL $name: no window appeared" >&2
    status=1
    continue
  fi
  if ! end_program; then
    echo "FAIL $name: still running 30 s after SIGTERM" >&2
    status=1
  elif [ "$code" -ne 0 ]; then
    echo "FAIL $name: exit status $code after SIGTERM, expected 0" >&2
    status=1
  elif xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
    echo "FAIL $name: its window is still on the screen" >&2
    status=1
  else
    echo "ok $name: exit status 0 after SIGTERM"
  fi
done
exit $status
