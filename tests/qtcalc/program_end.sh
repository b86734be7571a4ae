# Shared by the scripts that end the real program with SIGTERM: start it and wait for its window, then
# end it and wait for it to go, each with a deadline. Sourced, not run.

# Starts "$1" with its output in "$2"; sets pid and shown (its window), or returns 1 when none appeared.
start_program() {
  "$1" >"$2" 2>&1 &
  pid=$!
  shown=""
  for _ in $(seq 300); do
    shown=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
    [ -n "$shown" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 1
}

# Sends SIGTERM to pid and waits for it; sets code to its exit status, or returns 1 when it is still
# running 30 s later (it is killed then).
end_program() {
  kill -TERM "$pid"
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    return 1
  fi
  wait "$pid"
  code=$?
  return 0
}
