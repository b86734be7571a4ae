#!/usr/bin/env bash
# The real program (each edition given) ended right after a key's sound starts: a key typed into its
# window, then at once SIGTERM, a few times over. Each run exits with status 0 and prints no sanitizer
# report and no library abort: the sound thread, the sound server's connection and the media threads
# are still at work when the end comes. Run under tests/run_xvfb.sh and tests/qt/run_pulse.sh.
set -u
. "$(dirname "$0")/program_end.sh"
rounds=${QUIT_ROUNDS:-4}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
for program in "$@"; do
  name=$(basename "$program")
  for round in $(seq "$rounds"); do
    if ! start_program "$program" "$out"; then
      echo "FAIL $name round $round: no window appeared" >&2
      status=1
      continue
    fi
    xdotool windowfocus --sync "$shown" key 5 2>/dev/null
    if ! end_program; then
      echo "FAIL $name round $round: still running 30 s after SIGTERM" >&2
      status=1
    elif [ "$code" -ne 0 ] || grep -aq "Sanitizer\|runtime error:\|Assertion\|Aborting" "$out"; then
      echo "FAIL $name round $round: exit status $code" >&2
      tail -n 30 "$out" >&2
      status=1
    fi
  done
  [ $status -eq 0 ] && echo "ok $name: $rounds ends during a sound, each clean"
done
exit $status
