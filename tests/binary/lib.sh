# Shared helpers for the terminal tests: the real torvenix binary in a real
# terminal (tmux), driven by keys and read back from the pane. Source it:
#   . "$(dirname "$0")/lib.sh"
# Each script gets its own tmux server (tmux -L) and temporary directory,
# both removed on exit, and every wait is bounded.

set -u
export LANG=C.UTF-8 LC_ALL=C.UTF-8   # the screen is shown in Unicode

TVX_SOCKET="tvx-$(basename "$0" .sh)-$$"
TVX_TMP="$(mktemp -d "${TMPDIR:-/tmp}/tvx-terminal.XXXXXX")"
TVX_TIMEOUT="${TVX_TIMEOUT:-10}"   # seconds any single wait may take

tvx_tmux() { tmux -L "$TVX_SOCKET" -f /dev/null "$@"; }

# Processes a test started that may outlive the program (print commands left
# running at its exit) write their pid to TVX_TMP/pids; they end with the test.
tvx_end_test_processes() {
  local pid
  [[ -f "$TVX_TMP/pids" ]] || return 0
  while read -r pid; do kill -TERM "$pid" 2>/dev/null; done <"$TVX_TMP/pids"
  rm -f "$TVX_TMP/pids"
}

tvx_cleanup() {
  tmux -L "$TVX_SOCKET" kill-server 2>/dev/null
  tvx_end_test_processes
  rm -rf "$TVX_TMP"
}
trap tvx_cleanup EXIT

tvx_fail() {
  echo "FAIL: $*" >&2
  if tmux -L "$TVX_SOCKET" has-session 2>/dev/null; then
    echo "--- pane ---" >&2
    tvx_capture >&2
  fi
  exit 1
}

tvx_pass() { echo "ok: $*"; }

# Starts a terminal of COLUMNS x ROWS (80 x 25 unless given) with a plain
# interactive shell in TVX_TMP, prompt "tvx$ ".
tvx_start_shell() {
  local columns="${1:-80}" rows="${2:-25}"
  command -v tmux >/dev/null || tvx_fail "tmux is not installed"
  # A server of this socket that was just killed may still be going away:
  # the first tries can meet it.
  local tries=0
  until tvx_tmux new-session -d -x "$columns" -y "$rows" -c "$TVX_TMP" \
    "env PS1='tvx\$ ' HISTFILE=/dev/null bash --norc --noprofile -i" 2>/dev/null; do
    (( ++tries < 40 )) || tvx_fail "tmux did not start"
    sleep 0.05
  done
  tvx_wait_for 'tvx$' || tvx_fail "the shell prompt did not appear"
}

# Types a command line into the pane's shell.
tvx_run() { tvx_tmux send-keys -l "$*"; tvx_tmux send-keys Enter; }

# Sends tmux key names (Down, Enter, Escape, C-c) or literal text with -l.
tvx_keys() { tvx_tmux send-keys "$@"; }

tvx_capture() { tvx_tmux capture-pane -p; }

# One key (a tmux key name), then a moment for the screen to settle: keys
# typed ahead are dropped by the program, as on the PC.
tvx_key() { tvx_tmux send-keys "$1"; sleep 0.2; }

# LEN characters of row ROW from column COL (all 1-based) of TEXT, a
# capture; bash counts characters, not bytes, in a UTF-8 locale.
tvx_slice() {
  local line
  line="$(sed -n "${2}p" <<<"$1")"
  printf '%s' "${line:$(($3 - 1)):$4}"
}

# The same from the pane as it is now.
tvx_cells() { tvx_slice "$(tvx_capture)" "$1" "$2" "$3"; }

# The cursor as column,row,visible (0-based, as tmux reports it).
tvx_cursor() { tvx_pane '#{cursor_x},#{cursor_y},#{cursor_flag}'; }

# A pane value by tmux format, e.g. tvx_pane '#{alternate_on}'.
tvx_pane() { tvx_tmux display-message -p "$1"; }

# Waits until the pane shows TEXT (a fixed string); false after the timeout.
tvx_wait_for() {
  local text="$1" limit="${2:-$TVX_TIMEOUT}" waited=0
  while (( waited < limit * 20 )); do
    tvx_capture | grep -qF -- "$text" && return 0
    sleep 0.05
    waited=$((waited + 1))
  done
  return 1
}

# Waits until the pane no longer shows TEXT.
tvx_wait_gone() {
  local text="$1" limit="${2:-$TVX_TIMEOUT}" waited=0
  while (( waited < limit * 20 )); do
    tvx_capture | grep -qF -- "$text" || return 0
    sleep 0.05
    waited=$((waited + 1))
  done
  return 1
}

# The pid of the program running under the pane's shell (empty if none).
tvx_program_pid() {
  local shell
  shell="$(tvx_pane '#{pane_pid}')"
  pgrep -P "$shell" | head -n 1
}

# Waits until the pane's shell has no program running any more.
tvx_wait_program_gone() {
  local limit="${1:-$TVX_TIMEOUT}" waited=0
  while (( waited < limit * 20 )); do
    [[ -z "$(tvx_program_pid)" ]] && return 0
    sleep 0.05
    waited=$((waited + 1))
  done
  return 1
}

# COUNT mailing-list entry files in DIR, one per person ("Person N").
tvx_make_entries() {
  local dir="$1" count="$2" i
  mkdir -p "$dir"
  for (( i = 1; i <= count; i++ )); do
    printf 'Person %d\r\n%d Long Street\r\n\r\nTown\r\nT%d\r\n' "$i" "$i" "$i" >"$dir/P$i.ML6"
  done
}

# Starts torvenix (path in $TVX_BINARY) with ARGS in the shell and waits for
# the title screen. The shell records the exit status in TVX_TMP/status.
tvx_start_program() {
  tvx_run "$TVX_BINARY $* 2>$TVX_TMP/stderr; echo \$? >$TVX_TMP/status"
  tvx_wait_for "Press any key to continue" || tvx_fail "the title screen did not appear"
}

# Starts the program in DIR with ARGS (after a shell command PRE) and goes
# to the mailing-list menu.
tvx_start_in_mail_list() {
  local dir="$1" args="$2" pre="${3:-true}"
  tvx_start_shell 80 25
  rm -f "$TVX_TMP/status"
  tvx_run "cd '$dir'; $pre"
  tvx_start_program "$args"
  tvx_key Enter
  tvx_wait_for "MAIN MENU" || tvx_fail "no main menu"
  tvx_key e
  tvx_wait_for "MAIL LIST MENU" || tvx_fail "no mailing-list menu"
}

# Leaves the mailing-list menu, then the program.
tvx_leave_mail_list() {
  tvx_key x
  tvx_wait_for "MAIN MENU" || tvx_fail "mailing-list menu did not close"
  tvx_keys x
}

# Ends the test's terminal and what the program left running.
tvx_finished() {
  tvx_tmux kill-server 2>/dev/null
  tvx_end_test_processes
  sleep 0.2
}

# The exit status the shell recorded, once the program has ended.
tvx_exit_status() {
  local waited=0
  while [[ ! -s "$TVX_TMP/status" ]] && (( waited < TVX_TIMEOUT * 20 )); do
    sleep 0.05
    waited=$((waited + 1))
  done
  cat "$TVX_TMP/status" 2>/dev/null
}

TVX_BINARY="${1:-}"
[[ -n "$TVX_BINARY" && -x "$TVX_BINARY" ]] || { echo "usage: $0 PATH-TO-TORVENIX" >&2; exit 2; }
TVX_BINARY="$(cd "$(dirname "$TVX_BINARY")" && pwd)/$(basename "$TVX_BINARY")"
