#!/usr/bin/env bash
# The real program (each edition given) ended right after a key's sound starts: a key typed into its
# window, then at once SIGTERM, a few times over. Each run exits with status 0 and prints no sanitizer
# report and no library abort: the sound thread, the sound server's connection and the media threads
# are still at work when the end comes. Run under tests/run_xvfb.sh and tests/qt/run_pulse.sh.
set -u
rounds=${QUIT_ROUNDS:-4}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
for program in "$@"; do
  for round in $(seq "$rounds"); do
    "$program" >"$out" 2>&1 &
    pid=$!
    shown=""
    for _ in $(seq 300); do
      shown=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
      [ -n "$shown" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -z "$shown" ]; then
      echo "FAIL $(basename "$program") round $round: no window appeared" >&2
      kill -KILL "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      status=1
      continue
    fi
    xdotool windowfocus --sync "$shown" key 5 2>/dev/null
    kill -TERM "$pid"
    for _ in $(seq 300); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
      echo "FAIL $(basename "$program") round $round: still running 30 s after SIGTERM" >&2
      kill -KILL "$pid"
      wait "$pid" 2>/dev/null
      status=1
      continue
    fi
    wait "$pid"
    code=$?
    if [ "$code" -ne 0 ] || grep -aq "Sanitizer\|runtime error:\|Assertion\|Aborting" "$out"; then
      echo "FAIL $(basename "$program") round $round: exit status $code" >&2
      tail -n 30 "$out" >&2
      status=1
    fi
  done
  [ $status -eq 0 ] && echo "ok $(basename "$program"): $rounds ends during a sound, each clean"
done
exit $status
