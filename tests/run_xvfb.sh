#!/usr/bin/env bash
# Runs a command on a private Xvfb server (a free display the server picks itself, so that tests running
# side by side never share one), with X's key auto-repeat pushed out of reach so that a key held during a
# check types once. Exit 77 (skipped) when Xvfb or xdotool is not installed.
#   run_xvfb.sh [--wm openbox] [--screen WxH] COMMAND...
# --wm starts that window manager on the server first and waits until it manages the screen; without it
# no window manager runs. ORVELCALC_WM names it in the command's environment ("" when none runs).
set -u
wm=""
screen="1366x768"
while [ $# -gt 0 ]; do
  case "$1" in
    --wm) wm=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    *) break ;;
  esac
done
for tool in Xvfb xdotool $wm; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed" >&2
    exit 77
  fi
done
dir=$(mktemp -d -t orvelcalc-xvfb.XXXXXX)
xpid=""
wmpid=""
cleanup() {
  [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null && wait "$wmpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset -ardelay 60000 \
  3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 100); do
  [ -s "$dir/display" ] && break
  kill -0 "$xpid" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$dir/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$dir/display")"
export QT_QPA_PLATFORM=xcb
mkdir -m 700 "$dir/runtime"
export XDG_RUNTIME_DIR="$dir/runtime"
export ORVELCALC_WM="$wm"
if [ -n "$wm" ]; then
  # A private home: no user configuration of the window manager is read, nothing is written elsewhere.
  mkdir -p "$dir/home"
  HOME="$dir/home" "$wm" >"$dir/wm.log" 2>&1 &
  wmpid=$!
  # The manager has taken the screen once the root window names it (_NET_SUPPORTING_WM_CHECK).
  ready=""
  for _ in $(seq 200); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      ready=1
      break
    fi
    kill -0 "$wmpid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$ready" ]; then
    echo "$wm did not start:" >&2
    cat "$dir/wm.log" >&2
    exit 1
  fi
fi
"$@"
