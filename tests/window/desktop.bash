# The desktop game in a real window on a virtual display of its own, driven by real input
# events (xdotool) and read through its --trace lines on standard error. Sourced by the window
# tests, which pass the binary and the WM_DELETE_WINDOW helper.

set -u
bin=$1
closer=$2
work=$(mktemp -d)
xvfb_pid=
game_pid=
win=
trace=$work/trace.txt
shots=${LUMI_WINDOW_SHOTS:-$work/shots}
mkdir -p "$shots"

cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  [ -n "${LUMI_WINDOW_KEEP:-}" ] && echo "kept $work" >&2 || rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$trace" ] && sed 's/^/  trace: /' "$trace" | tail -40 >&2
  exit 1
}

skip() {
  echo "SKIP: $*"
  exit 77
}

for tool in Xvfb xdotool; do command -v $tool >/dev/null || skip "$tool is not installed (scripts/install-deps)"; done

# A display of our own, whatever the caller has: the first free number from 90 up. The server
# writes its number to -displayfd only once it listens, so a test running beside this one that
# took the same number a moment earlier is never mistaken for ours.
start_display() {
  local n
  for ((n = 90; n < 140; ++n)); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    : >"$work/display"
    Xvfb ":$n" -screen 0 720x1280x24 -nolisten tcp -displayfd 3 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      [ -s "$work/display" ] && { export DISPLAY=":$n"; return; }
      kill -0 $xvfb_pid 2>/dev/null || break
      sleep 0.1
    done
    kill $xvfb_pid 2>/dev/null
    wait $xvfb_pid 2>/dev/null
    xvfb_pid=
  done
  fail "no virtual display could be started: $(cat "$work/xvfb.log")"
}

# Starts the game on a save folder and waits for its window.
start_game() {
  local save=$1 extra=()
  # The pages of the maker's site are not what these tests look at.
  "$bin" --help 2>&1 | grep -q -- --no-web-views && extra+=(--no-web-views)
  SDL_AUDIODRIVER=dummy "$bin" --save-dir "$save" --trace "${extra[@]}" 2>"$trace" &
  game_pid=$!
  win=$(timeout 20 xdotool search --sync --classname luminapo | head -1)
  [ -n "$win" ] || fail "no window appeared"
  # No window manager places it: put it where the whole of it is on the display.
  xdotool windowmove --sync "$win" 0 0
  wait_for "presented"
}

# wait_for LINE [SECONDS] [COUNT]: until the trace holds LINE (COUNT times).
wait_for() {
  local line=$1 limit=${2:-10} count=${3:-1} i
  for ((i = 0; i < limit * 10; ++i)); do
    [ "$(grep -cxF -- "$line" "$trace")" -ge "$count" ] && return
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for \"$line\""
    sleep 0.1
  done
  fail "no \"$line\" (x$count) in the trace after ${limit}s"
}

traced_count() { grep -cxF -- "$1" "$trace"; }

# The window's size now, as "W H".
window_size() { xdotool getwindowgeometry "$win" | awk '/Geometry:/ { split($2, s, "x"); print s[1], s[2] }'; }

# A click at a point of the 640 x 960 stage, mapped as the game maps it: the stage scaled
# uniformly to fit the window and centred.
click_stage() {
  local x=$1 y=$2 px py
  read -r px py < <(window_size | awk -v x="$x" -v y="$y" '{
    s = $1 / 640 < $2 / 960 ? $1 / 640 : $2 / 960
    printf "%d %d\n", x * s + ($1 - 640 * s) / 2, y * s + ($2 - 960 * s) / 2 }')
  xdotool mousemove --window "$win" "$px" "$py" click 1
}

press_key() {
  xdotool windowfocus --sync "$win" 2>/dev/null
  xdotool key "$1"
}

resize() {
  xdotool windowsize "$win" "$1" "$2"
  wait_for "window size $1 $2"
  sleep 0.2
}

# Minimising: a window manager iconifies the window by unmapping it. The virtual display runs
# none to serve the request, so the unmapping is done here as well.
minimise() {
  xdotool windowminimize "$win" 2>/dev/null
  xdotool windowunmap --sync "$win"
}

restore() {
  xdotool windowmap --sync "$win"
  xdotool windowactivate "$win" 2>/dev/null  # served only where a window manager runs
  return 0
}

# Taps where the boyfriends wander until one of them is absorbed (the field has no other
# targets there; while the box chases one, taps on the others are ignored).
absorb_a_fruit() {
  local before x y
  before=$(traced_count "sound KyuSE")
  for y in 420 520 620 720; do
    for x in 200 290 380 470 540; do
      click_stage $x $y
      sleep 0.25
      [ "$(traced_count "sound KyuSE")" -gt "$before" ] && { sleep 2; return; }
    done
  done
  fail "no tap on the field reached a fruit"
}

# A picture of the window; it must show more than an empty screen.
screenshot() {
  local f=$shots/$1.png mean
  command -v import >/dev/null || return 0
  import -window "$win" "$f" 2>/dev/null || fail "no screenshot $1"
  mean=$(identify -format '%[fx:mean]' "$f" 2>/dev/null)
  awk -v m="$mean" 'BEGIN { exit !(m > 0.2) }' || fail "screenshot $1 is nearly black (mean $mean)"
}

# Closes the window as its close button does; the game must end by itself, with status 0.
close_window() {
  local status
  "$closer" "$win" || fail "the close request could not be sent"
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end when its window was closed"
  wait "$game_pid"
  status=$?
  game_pid=
  [ $status -eq 0 ] || fail "the game ended with status $status"
}

# A key of the save record on disk.
rec() { grep -o "\"$2\":[^,}]*" "$1"/*.json | head -1 | cut -d: -f2; }
