#!/usr/bin/env bash
# Start-up against the floor: runs startbench.sh (a private Xvfb, fresh session per run, the programs
# alternated) and prints, per program, the medians of exec -> mapped window, exec -> painted window and
# resident memory one second after the map, each with its ratio to the first program's (the floor).
# usage: startup.sh RUNS LABEL=COMMAND... (the first is the floor)
set -euo pipefail
runs=$1
shift
tool=${STARTBENCH:-}
if [ -z "$tool" ]; then
  for t in "$(dirname "$0")/../../shared/tools/startbench.sh" /work/shared/tools/startbench.sh; do
    [ -x "$t" ] && { tool=$t; break; }
  done
fi
[ -n "$tool" ] || { echo "startup.sh: startbench.sh not found (set STARTBENCH)" >&2; exit 2; }
csv=$(mktemp)
trap 'rm -f "$csv"' EXIT
args=()
for spec in "$@"; do
  args+=(-l "${spec%%=*}" -c "${spec#*=}")
done
"$tool" -n "$runs" -o "$csv" "${args[@]}" >/dev/null
median() {  # label column
  awk -F, -v l="$1" -v c="$2" 'NR > 1 && $1 == l && $2 > 0 && $3 == "ok" {print $c}' "$csv" | sort -g |
    awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2];
                           else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
floor=""
printf 'start-up, %s runs each, alternated (medians; ratio to the floor)\n' "$runs"
printf '%-14s %14s %14s %22s %5s\n' program "mapped ms" "painted ms" "RSS at map+1s MiB" ok
for spec in "$@"; do
  l=${spec%%=*}
  map=$(median "$l" 4) paint=$(median "$l" 5) rss=$(median "$l" 7)
  ok=$(awk -F, -v l="$l" 'NR > 1 && $1 == l && $2 > 0 && $3 == "ok"' "$csv" | wc -l)
  rss=$(awk -v k="$rss" 'BEGIN {printf "%.1f", k / 1024}')
  [ -z "$floor" ] && floor="$map $paint $rss"
  read -r fm fp fr <<<"$floor"
  awk -v l="$l" -v m="$map" -v p="$paint" -v r="$rss" -v fm="$fm" -v fp="$fp" -v fr="$fr" -v ok="$ok/$runs" \
    'BEGIN {printf "%-14s %6.1f (%.2fx) %6.1f (%.2fx) %8.1f (floor %+.1f) %5s\n", l, m, m / fm, p, p / fp, r, r - fr, ok}'
done
printf 'goals: mapped and painted 1.3x the floor or less, memory the floor + 15 MiB or less\n'
