#!/usr/bin/env bash
# Idle wake-ups: starts each program on the current X display (beside the sound server of PULSE_SERVER),
# lets it rest REST seconds after its window maps, then counts the context switches of all its threads
# over SECS seconds. Every round runs the programs one after another (A B C A B C ...). With -k, a key
# (an xdotool key name) is pressed in the window first, and the rest counts from then.
# usage: idle.sh [-r ROUNDS] [-w REST] [-s SECS] [-k KEY] LABEL=COMMAND...
set -u
rounds=1 rest=5 secs=10 key=""
while getopts "r:w:s:k:" o; do
  case $o in
    r) rounds=$OPTARG ;;
    w) rest=$OPTARG ;;
    s) secs=$OPTARG ;;
    k) key=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || { echo "usage: idle.sh [-r ROUNDS] [-w REST] [-s SECS] [-k KEY] LABEL=COMMAND..." >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { echo "idle.sh: no DISPLAY" >&2; exit 2; }

# Voluntary and involuntary switches of every thread of a process, summed; per thread name with -v.
switches() {
  local pid=$1 total=0 t v
  for t in /proc/"$pid"/task/*; do
    v=$(awk '/ctxt_switches/ {s += $2} END {print s + 0}' "$t/status" 2>/dev/null) || continue
    total=$((total + ${v:-0}))
  done
  echo "$total"
}
by_thread() {
  local pid=$1 t
  for t in /proc/"$pid"/task/*; do
    printf '%s:%s %s\n' "${t##*/}" "$(tr ' ' _ <"$t/comm" 2>/dev/null)" \
      "$(awk '/ctxt_switches/ {s += $2} END {print s + 0}' "$t/status" 2>/dev/null)"
  done | sort
}

for ((r = 1; r <= rounds; r++)); do
  for spec in "$@"; do
    label=${spec%%=*}
    cmd=${spec#*=}
    home=$(mktemp -d /tmp/orvelcalc-idle.XXXXXX)
    # shellcheck disable=SC2086
    HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_DATA_HOME=$home/data $cmd \
      >"$home/log" 2>&1 &
    pid=$!
    if ! win=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n1) || [ -z "$win" ]; then
      echo "idle.sh: $label showed no window" >&2
      kill "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      rm -rf "$home"
      continue
    fi
    if [ -n "$key" ]; then
      sleep 1  # the window takes keys once it is up
      xdotool key --window "$win" "$key" 2>/dev/null
    fi
    sleep "$rest"
    before=$(switches "$pid")
    by_thread "$pid" >"$home/t0"
    sleep "$secs"
    after=$(switches "$pid")
    by_thread "$pid" >"$home/t1"
    rate=$(awk -v a="$before" -v b="$after" -v s="$secs" 'BEGIN {printf "%.1f", (b - a) / s}')
    detail=$(join "$home/t0" "$home/t1" 2>/dev/null |
      awk -v s="$secs" '$3 > $2 {sub(/^[0-9]+:/, "", $1); printf "%s%s %.1f", sep, $1, ($3 - $2) / s; sep = ", "}')
    printf '%-14s round %d: %6s wake-ups/s  (%s)\n' "$label" "$r" "$rate" "${detail:-none}"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -rf "$home"
  done
done
