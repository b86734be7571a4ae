#!/usr/bin/env bash
# SIGTERM to the real program (each edition given): once its window is on the screen, the program ends
# through its own unload and exits with status 0 (not killed by the signal), and its window is gone.
# Run under tests/run_xvfb.sh.
set -u
status=0
for program in "$@"; do
  "$program" >/dev/null 2>&1 &
  pid=$!
  shown=""
  for _ in $(seq 300); do
    shown=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
    [ -n "$shown" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$shown" ]; then
    echo "FAIL $(basename "$program"): no window appeared" >&2
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    status=1
    continue
  fi
  kill -TERM "$pid"
  # Wait with a deadline; a program that ignores the signal is killed and fails.
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL $(basename "$program"): still running 30 s after SIGTERM" >&2
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    status=1
    continue
  fi
  wait "$pid"
  code=$?
  if [ "$code" -ne 0 ]; then
    echo "FAIL $(basename "$program"): exit status $code after SIGTERM, expected 0" >&2
    status=1
  elif xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
    echo "FAIL $(basename "$program"): its window is still on the screen" >&2
    status=1
  else
    echo "ok $(basename "$program"): exit status 0 after SIGTERM"
  fi
done
exit $status
