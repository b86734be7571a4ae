#!/usr/bin/env bash
# Runs a command on a private Xvfb server (a free display the server picks itself, so that tests running
# side by side never share one), with X's key auto-repeat pushed out of reach so that a key held during a
# check types once. Exit 77 (skipped) when Xvfb or xdotool is not installed.
set -u
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed" >&2
    exit 77
  fi
done
dir=$(mktemp -d -t orvelcalc-xvfb.XXXXXX)
trap 'kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null; rm -rf "$dir"' EXIT
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset -ardelay 60000 \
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
"$@"
