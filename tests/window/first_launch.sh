#!/usr/bin/env bash
# A new player in the real window: the splash's background made ahead, the lottery and the tutorial by clicks, a fruit absorbed by
# a click, Escape opening the exit dialog and its cancel closing it at every window shape, and
# the close button ending the game with what she earned saved.
source "$(dirname "$0")/desktop.bash" "$@"
start_display
save=$work/save
start_game "$save"
[ "$(xdotool getwindowname "$win")" = "ルミナポ！" ] || fail "the window's title is $(xdotool getwindowname "$win")"
# The splash's background was made while SDL opened the display, for the window's own size.
grep -qx "first picture made ahead" "$trace" || fail "the first frame made its background itself"
wait_for "goto opening"
screenshot 1-lottery

# The lottery: a click opens the box; once he is revealed (the draw is saved then) a click
# leads on, to the tutorial, whose five pages take a click each. Every click counts, so none is
# spent early: a sixth would land on the field.
click_stage 320 480
wait_for "sound jinSE"
for _ in $(seq 100); do
  [ "$(rec "$save" ft 2>/dev/null)" = true ] && break
  sleep 0.1
done
[ "$(rec "$save" ft)" = true ] || fail "the lottery never saved its draw"
sleep 0.2
click_stage 320 480
wait_for "goto tyut"
screenshot 2-tutorial
for _ in 1 2 3 4 5; do
  click_stage 320 480
  sleep 0.3
done
wait_for "goto game"
sleep 0.5
screenshot 3-first-field

absorb_a_fruit
screenshot 4-absorbed

# Escape is the Back key: the exit dialog opens, a second press changes nothing, cancel closes
# it. The cancel button is found at the same stage point whatever the window's shape.
for shape in "540 960" "600 800" "720 1280"; do
  [ "$(window_size)" = "$shape" ] || resize $shape
  opened=$(traced_count "window open end")
  press_key Escape
  wait_for "window open end" 5 $((opened + 1))
  press_key Escape
  sleep 0.3
  [ "$(traced_count "window open end")" -eq $((opened + 1)) ] || fail "Escape on the open dialog opened it again"
  screenshot "5-exit-dialog-${shape/ /x}"
  closed=$(traced_count "window close end")
  click_stage 460 790
  wait_for "window close end" 5 $((closed + 1))
done
grep -qx "quit" "$trace" && fail "the dialog's cancel must not quit"

close_window
grep -qx "music stop" "$trace" || fail "closing the window stops the game screen first"
[ "$(rec "$save" ft)" = true ] || fail "the lottery's end is saved"
# The fruit's love lived only in the game screen until the window closed.
[ "$(rec "$save" expp)" = 2 ] || fail "the absorbed fruit's love was lost: expp=$(rec "$save" expp)"
[ "$(rec "$save" cp)" = 1 ] || fail "the absorbed fruit was not counted: cp=$(rec "$save" cp)"
echo "window first launch: ok"
