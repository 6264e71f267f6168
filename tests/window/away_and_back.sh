#!/usr/bin/env bash
# A returning player in the real window: the opening ad over the game screen, then the window
# minimised for a while and restored. The music stops and starts over from its beginning, and
# the fruits of the time away join the field; closing the window saves them.
source "$(dirname "$0")/desktop.bash" "$@"
start_display
save=$work/save

# The starting situation, written with the headless driver: a boyfriend met, three fruits left
# on the field a moment ago, so the field has room for what comes while she is away.
printf '%s\n' "set ft true" "set kare 2" "set lev 1" "set k2l1 true" "set num 3" "set cp 5" "set count 0" \
  "set oldtime $(date +%s)" | SDL_VIDEODRIVER=dummy "$bin" --headless --save-dir "$save" --script - ||
  fail "the starting record could not be written"

start_game "$save"
wait_for "goto game"
wait_for "music play 0 10"
# The first game screen of a launch shows the opening ad window; its close button is below it.
wait_for "window open cm"
screenshot 1-opening-ad
click_stage 320 794
wait_for "window close cm"
screenshot 2-field

minimise
wait_for "music stop"
before=$(rec "$save" num) count=$(rec "$save" count)
[ "$before" -ge 3 ] && [ "$before" -le 9 ] || fail "the pause saved $before fruits"
sleep 11
restore
wait_for "music play 0 10" 5 2
screenshot 3-restored
close_window

after=$(rec "$save" num)
# Eleven seconds away are one fruit; the fruit timer adds one more only if its count was about
# to come round.
if [ "$count" -ge 8 ]; then
  [ "$after" -eq $((before + 1)) ] || [ "$after" -eq $((before + 2)) ] || fail "$before fruits and 11 s away left $after"
else
  [ "$after" -eq $((before + 1)) ] || fail "$before fruits and 11 s away left $after"
fi
echo "window away and back: ok"
