#!/usr/bin/env bash
# Figures of the real program in a real terminal (tmux, 80 x 25):
#   - time from start to the title screen on the terminal,
#   - CPU used while the program waits for a key for 10 seconds
#     (utime + stime from /proc/PID/stat),
#   - bytes written to the terminal when the main menu's bar moves one item
#     (the pane's output through tmux pipe-pane).
# Usage: terminal_figures.sh PATH-TO-TORVENIX [IDLE-SECONDS]
. "$(dirname "$0")/../binary/lib.sh"
idle_seconds="${2:-10}"
ticks_per_second="$(getconf CLK_TCK)"

now_ms() { date +%s%3N; }

tvx_start_shell 80 25

# Start-up: from the command line's Enter to the title text in the pane
# (the pane is polled every 50 ms at most, so this is an upper bound).
start=$(now_ms)
tvx_run "$TVX_BINARY 2>$TVX_TMP/stderr"
tvx_wait_for "Press any key to continue" || tvx_fail "no title screen"
title_ms=$(( $(now_ms) - start ))

pid="$(tvx_program_pid)"
[[ -n "$pid" ]] || tvx_fail "no program pid"
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

tvx_keys Enter
tvx_wait_for "MAIN MENU" || tvx_fail "no main menu"
sleep 0.5

# Idle: the main menu waits for a key.
before=$(cpu_ticks)
sleep "$idle_seconds"
after=$(cpu_ticks)
idle_cpu=$(awk -v t=$((after - before)) -v hz="$ticks_per_second" 'BEGIN { printf "%.3f", t / hz }')

# Bar moves: the bytes each Down and Up sends to the terminal.
bytes_for_key() {
  local key="$1" file="$TVX_TMP/pane.$RANDOM" size=-1 last=-2 tries=0
  : >"$file"
  tvx_tmux pipe-pane -O "cat >>$file"
  sleep 0.3
  tvx_keys "$key"
  # Until the output has been quiet for 0.3 s.
  while [[ $size != "$last" ]] && (( tries < 50 )); do
    last=$size
    sleep 0.3
    size=$(stat -c %s "$file")
    tries=$((tries + 1))
  done
  tvx_tmux pipe-pane
  echo "$size"
}
moves=()
for key in Down Down Down Up Up Up; do moves+=("$(bytes_for_key "$key")"); done
largest=0
for n in "${moves[@]}"; do (( n > largest )) && largest=$n; done

echo "start to title screen:            ${title_ms} ms (upper bound, 50 ms polling)"
echo "CPU while waiting ${idle_seconds} s for a key:   ${idle_cpu} s (${after}-${before} ticks at ${ticks_per_second}/s)"
echo "bytes per bar move (Down x3, Up x3): ${moves[*]} (largest ${largest})"
