#!/usr/bin/env bash
# The fault matrix: one data file spoilt in every way (make_fault.sh), and each time the program starts,
# calculates, plays or stays silent, shows its pictures, opens, edits and saves the instructions (or
# reports that it could not) and quits, with no sanitizer report, within 120 s, and a device behind a link
# left as it was; the driver working at most 2 s more than with the intact folder (its own processor
# time, so that a busy machine does not count; times $FAULT_TIME_FACTOR under a sanitizer), the real
# program at most 2 s in any one step (real_case.cpp judges that). A failed case's
# spoilt file and output are kept in $FAULT_FINDINGS (default: a folder in /tmp).
#   driver: the scenario driver (FILE a data file)
#   real:   real_case_xx, the real windows with real sound (run under run_xvfb.sh and run_pulse.sh); FILE
#           may also be "settings", the user's settings file
# Usage: matrix.sh driver|real PROGRAM DATA_DIR FILE [KIND...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mode=$1
program=$2
data=$3
file=$4
shift 4
kinds=("$@")
[ ${#kinds[@]} -eq 0 ] && kinds=(intact missing empty truncated random directory devlink huge claims-huge)
work=$(mktemp -d /tmp/orvelcalc-faults.XXXXXX)
trap 'rm -rf "$work"' EXIT
scenario=$work/case.scn
cat >"$scenario" <<'SCN'
start
press Command1(5)
press Command2(0)
press Command1(3)
press Command2(5)
expect Text1 = "8"
click Picture3
click Picture3
press Command2(7)
click Form2.Command1(0)
edit Form2.Text1 "kept"
answer ok
click Form2.Command1(1)
close Form2
press Command2(6)
press Command1(9)
press Command2(2)
press Command1(4)
press Command2(5)
expect Text1 = "36"
answer yes
close Form1
SCN
factor=${FAULT_TIME_FACTOR:-1}
findings=${FAULT_FINDINGS:-/tmp/orvelcalc-fault-findings}
status=0
baseline=""
for kind in "${kinds[@]}"; do
  folder=$work/$kind
  mkdir -p "$folder"
  # The data files, not the programs beside them.
  find "$data" -maxdepth 1 -type f ! -name 'orvelcalc*' -exec cp {} "$folder/" \;
  # The user's settings, in a folder of the case's own.
  settings=$folder/config/orvelcalc/$(basename "$program").ini
  mkdir -p "$(dirname "$settings")" "$folder/drives"
  printf '[General]\nkeySoundPassword=wisp\n' >"$settings"
  if [ "$kind" != intact ]; then
    SETTINGS_FILE=$settings "$here/make_fault.sh" "$folder" "$file" "$kind"
    rc=$?
    if [ $rc -eq 77 ]; then
      echo "$file $kind: skipped (no device node can be made here)"
      continue
    fi
    [ $rc -eq 78 ] && continue
    [ $rc -ne 0 ] && { echo "$file $kind: could not make the case" >&2; status=1; continue; }
  fi
  # The program's processor time, user and system, from the shell's own account of its children.
  if [ "$mode" = driver ]; then
    run=("$program" --folder "$folder" "$scenario")
  else
    run=(env XDG_CONFIG_HOME="$folder/config" "$program" "$folder")
  fi
  TIMEFORMAT='%U %S %R'
  for attempt in 1 2; do
    { time timeout 120 "${run[@]}" >"$work/$kind.out" 2>&1; echo $? >"$work/$kind.rc"; } 2>"$work/$kind.time"
    # A failure at the very end that says nothing of the data file, seen a few times in hundreds of cases
    # on a loaded machine: LeakSanitizer's own thread tracer crashing at the exit while media threads
    # still end. The case runs once more, and must hold then.
    if grep -aq 'LeakSanitizer has encountered a fatal error' "$work/$kind.out"; then
      echo "$file $kind: LeakSanitizer itself failed at the exit; once more"
    else
      break
    fi
  done
  rc=$(cat "$work/$kind.rc")
  read -r user sys wall <"$work/$kind.time"
  secs=$(echo "$user + $sys" | bc)
  why=""
  [ $rc -ne 0 ] && why="exit status $rc"
  grep -aq "ERROR: AddressSanitizer\|runtime error:\|ERROR: LeakSanitizer" "$work/$kind.out" && why="a sanitizer report"
  grep -aq "^end$\|^case held$" "$work/$kind.out" || why="${why:-the program did not end}"
  if [ "$kind" = intact ]; then
    baseline=$secs
  elif [ "$mode" = driver ] && [ -n "$baseline" ] && [ "$(echo "$secs > $baseline + 2 * $factor" | bc)" = 1 ]; then
    why="${why:-it worked ${secs} s, ${baseline} s intact}"
  fi
  # Saved, or reported as not saved; a device behind a link stays a device.
  if [ "$file" = coclus.txt ] || [ "$kind" = intact ]; then
    saved=$folder/coclus.txt
    if ! grep -aq 'could not be saved\|无法保存' "$work/$kind.out"; then
      if [ ! -f "$saved" ] || ! grep -aq kept "$saved"; then
        why="${why:-the save neither wrote the text nor reported}"
      fi
    fi
  fi
  if [ "$kind" = devlink ] && [ ! -c "$folder/.device-$file" ]; then
    why="${why:-the device behind the link is no longer a device}"
  fi
  if [ -n "$why" ]; then
    echo "$file $kind: FAILED: $why"
    grep -av '^step ' "$work/$kind.out" | tail -n 40 | cut -c1-300
    keep=$findings/$(basename "$program")-$file-$kind-$$
    mkdir -p "$keep"
    cp "$work/$kind.out" "$keep/output.txt"
    if [ "$file" = settings ]; then cp -P "$settings" "$keep/" 2>/dev/null; else cp -P "$folder/$file" "$keep/" 2>/dev/null; fi
    echo "kept in $keep"
    status=1
  else
    echo "$file $kind: ok (${secs} s working, ${wall} s)"
  fi
  rm -rf "$folder"
done
exit $status
