#!/usr/bin/env bash
# A second copy of the game on a save folder another copy holds: its window says the game is
# already open, a click closes it, the copy exits 3 and has written nothing.
source "$(dirname "$0")/desktop.bash" "$@"
start_display
save=$work/save

# The first copy, headless, holds the folder as long as its script stays open.
mkfifo "$work/commands"
SDL_VIDEODRIVER=dummy "$bin" --headless --save-dir "$save" --script "$work/commands" >/dev/null 2>&1 &
first=$!
exec 3>"$work/commands"
printf 'set heart 5\n' >&3
# A loaded machine (sanitizer builds beside others) may take many seconds to start a copy.
for _ in $(seq 300); do [ "$(rec "$save" heart 2>/dev/null)" = 5 ] && break; sleep 0.1; done
[ "$(rec "$save" heart)" = 5 ] || fail "the first copy did not save"

SDL_AUDIODRIVER=dummy "$bin" --save-dir "$save" --no-web-views 2>"$trace" &
game_pid=$!
win=$(timeout 20 xdotool search --sync --classname luminapo | head -1)
[ -n "$win" ] || fail "no window appeared"
xdotool windowmove --sync "$win" 0 0
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the second copy ended before anyone could read why"
# The system's message box where it has one (X core fonts), else the window's own page.
box=$(xdotool search --name "ルミナポ！" 2>/dev/null | grep -vx "$win" | head -1)
if [ -n "$box" ]; then
  xdotool windowfocus --sync "$box" key Return
else
  screenshot 1-already-open
  click_stage 320 480
fi
for _ in $(seq 150); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the message did not go away when answered"
wait "$game_pid"
status=$?
game_pid=
[ "$status" -eq 3 ] || fail "the second copy must exit 3, it exited $status"
grep -q "already open" "$trace" || fail "standard error must say the game is already open"
[ "$(rec "$save" heart)" = 5 ] || fail "the second copy wrote"
exec 3>&-
wait "$first" || fail "the first copy failed"
echo "second copy: told, exit 3, nothing written"
