#!/usr/bin/env bash
# Runs a command beside a private PulseAudio server with one null sink (test_null), in a temporary folder
# of its own; PULSE_SERVER points the command at it and ORVELCALC_TEST_SINK names the sink. The server is
# stopped when the command ends. When pulseaudio cannot start at all, the command runs without it and
# ORVELCALC_TEST_SINK stays unset, so that the sound tests skip and say why.
set -u
dir=$(mktemp -d -t orvelcalc-pulse.XXXXXX)
chmod 700 "$dir"
mkdir -p "$dir/rt" "$dir/state" "$dir/home"
chmod 700 "$dir/rt"
pid=""
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
cat >"$dir/test.pa" <<PA
load-module module-native-protocol-unix socket=$dir/native auth-anonymous=1
load-module module-null-sink sink_name=test_null rate=44100 channels=2
set-default-sink test_null
PA
export PULSE_SERVER="unix:$dir/native"
if command -v pulseaudio >/dev/null; then
  HOME="$dir/home" PULSE_RUNTIME_PATH="$dir/rt" PULSE_STATE_PATH="$dir/state" \
    pulseaudio -n -F "$dir/test.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --disallow-exit --log-target=file:"$dir/pa.log" </dev/null >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
fi
if [ -n "$pid" ] && pactl info 2>/dev/null | grep -q 'Default Sink: test_null'; then
  export ORVELCALC_TEST_SINK=test_null
else
  echo "run_pulse.sh: pulseaudio did not start; the sound tests will skip" >&2
  [ -f "$dir/pa.log" ] && tail -n 20 "$dir/pa.log" >&2
  export PULSE_SERVER=unix:/nonexistent
fi
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$dir/rt}
"$@"
