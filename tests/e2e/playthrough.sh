#!/usr/bin/env bash
# The whole game as a player meets it, headless, on one save folder relaunched between steps:
# a new record through the lottery and the tutorial, the first boyfriend's five stages with
# their scenes and album visits, settings, the Back key and the exit dialog, time away, the shop
# with hearts earned in confessions, a dump and its new lottery, then every ending and a lottery
# among all five again. The record is checked after every launch.
#
# Love comes the way the game pays it: fruits, and confessions that succeed (the draws are
# scripted); their hearts buy bigger levels in the shop. No value of the record is set by hand.
source "$(dirname "$0")/player.bash" "$1"

# What she has: the boyfriend, his stage and love, hearts, the best confession level she owns
# and how many levels she owns, the endings seen.
b=0 lev=1 expp=0 heart=0 best=1 owned=1 endcnt=0 fura=0

love_per_fruit() { if [ $endcnt -le 1 ]; then echo 2; elif [ $endcnt -le 3 ]; then echo 3; else echo 4; fi; }

# Whether the shop has a better level she can pay for: the dearest one.
affordable() {
  local l
  for ((l = 10; l > best; --l)); do
    [ "$heart" -ge "${price[$l]}" ] && { echo $l; return; }
  done
  echo 0
}

# Buys level l; the first visit also tries a level she cannot pay for yet.
shop_visit() {
  local l=$1 page=1 item=$1
  [ "$l" -ge 6 ] && { page=2; item=$((l - 4)); }
  say "tap-child game/stepBtn"
  say "expect-label shop"
  say "expect-text screen/hat/heartMc/heartText $heart"
  if [ "$owned" -eq 1 ]; then
    say "tap-child screen/level1/s5/c1btn"
    say "expect-frame screen/level1/h1w 6"
    say "frames 30"
    say "expect-frame screen/level1/h1w 1"
  fi
  if [ $page -eq 2 ]; then
    say "tap-child screen/st/leftBtn"
    say "frames 20"
  fi
  say "expect-frame screen/level$page/s$l 2"
  say "tap-child screen/level$page/s$l/c1btn"
  say "expect-frame screen/level$page/h1w $item"
  say "tap-child screen/level$page/h1w/get${l}Btn"
  say "expect-frame screen/level$page/h1w 1"
  say "expect-frame screen/level$page/s$l 1"
  back_to_game
  heart=$((heart - price[l]))
  best=$l
  owned=$((owned + 1))
}

# Confessions at her best level until the bar is full; stamina is three a time away.
fill_bar() {
  local need=$((threshold[lev] - expp)) n i
  n=$(((need + reward[best] - 1) / reward[best]))
  for ((i = 0; i < n; ++i)); do
    [ $((i % 3)) -eq 0 ] && away 181
    confess $best $owned
  done
  expp=$((expp + n * reward[best]))
  heart=$((heart + 15 * n))
}

# The full bar's scene and what follows it: the album and back, or after the ending the lottery
# (drawing with `draw`) and the game screen of the next boyfriend.
stage_up() {
  local draw=${1:-}
  if [ $lev -lt 5 ]; then
    scene $lev 2 album
    album_after $b $lev
    back_to_game
    expp=$((expp - threshold[lev]))
    lev=$((lev + 1))
  else
    scene 5 4 opening "$draw"
    lottery game
    say "frames 2"
    endcnt=$((endcnt + 1))
    lev=1 expp=0
  fi
}

# After a launch: the record holds what she has.
check_state() {
  want kare $b lev $lev expp $expp heart $heart fura $fura
  [ $endcnt -eq 0 ] || want endcnt $endcnt
}

# One launch a day later: the game screen, the shop when a better level is affordable, the bar
# filled and its scene.
stage_launch() {
  local l draw=${1:-}
  begin "b${b}_stage$lev"
  boot game
  close_opening_ad
  l=$(affordable)
  [ "$l" -ne 0 ] && shop_visit "$l"
  fill_bar
  stage_up "$draw"
  say "background"
  launch
  want "k${b}l$((lev == 1 ? 5 : lev - 1))" true
}

# ---- A new record: the lottery, the tutorial and the first field of ten.
begin first_launch
say "rand 0.5" # the middle of five: boyfriend 3
boot opening
lottery tyut
tutorial game
say "dump"
absorb 10
b=3
scene 1 2 album
album_after 3 1
# The Back key opens the exit dialog over any screen; pressed again it does nothing; cancel
# closes it and Back opens it again.
say "back"
say "expect-frame end 2"
say "back"
say "tap-child end/can_btn1"
say "expect-frame end 1"
say "back"
say "tap-child end/can_btn1"
back_to_game
say "background"
launch
[ "$(dump_value 1 oldtime)" -gt 0 ] || fail "the first game screen stores the time at once"
[ "$(dump_value 1 bsc)" = 0.0 ] || fail "the first game screen stores an empty bar"
[ "$(dump_value 1 k3l1)" = true ] || fail "the lottery's boyfriend is met"
traced "goto opening" "sound jinSE" "goto tyut" "goto game"
[ "$(count_traced "sound KyuSE")" -eq 10 ] || fail "ten fruits absorbed"
traced "sound KyuSE" "sound jinSE" "music stop" "goto k1" "goto album" \
  "window open end" "sound ClickSE" "window close end" "window open end" "window close end" "goto game"
[ "$(count_traced "window open end")" -eq 2 ] || fail "Back on the open dialog opens nothing more"
not_traced "quit"
lev=2
want ft true kare 3 lev 2 expp 0 cp 10 k3l1 true k3l2 ""
check_state

# ---- A day later: straight to the game, the settings, time away, and the second stage.
begin settings_and_time_away
boot game
close_opening_ad
say "background"
say "dump" # a day away: a full field
say "foreground"
say "tap-child game/setupBtn"
say "expect-label setup"
say "expect-frame screen/myuBtn 1"
say "tap-child screen/myuBtn"
say "expect-frame screen/myuBtn 2"
say "dump"
say "tap-child screen/myuBtn"
say "expect-frame screen/myuBtn 1"
say "dump"
say "tap-child screen/twittBtn"
say "tap-child screen/lineBtn"
say "tap-child screen/reBtn"
say "tap-child screen/pBtn"
say "tap-child screen/tyutBtn"
tutorial setup
back_to_game
# Four fruits, then 35 s away: three more come.
absorb 4
expp=$((expp + 4 * $(love_per_fruit)))
say "background"
say "dump"
say "wait 35"
say "foreground"
say "background"
say "dump"
say "foreground"
fill_bar
stage_up
say "background"
launch
[ "$(dump_value 1 num)" = 10 ] || fail "a day away fills the field: $(dumped 1)"
[ "$(dump_value 2 soundd)" = true ] && [ "$(dump_value 3 soundd)" = false ] || fail "the sound switch is saved"
traced "volume 0" "volume 0.5"
grep -q '^url .*またフラれた！フラれたの0回目！' "$out" || fail "the tweet carries the dump count 0"
grep -q '^url line://msg/text/?' "$out" || fail "no LINE link"
grep -q '^url .*privacy-policy' "$out" || fail "the privacy page did not open"
traced "goto setup" "goto tyut" "goto setup" "goto game"
n1=$(dump_value 4 num) n2=$(dump_value 5 num)
[ "$n2" -eq $((n1 + 3 > 10 ? 10 : n1 + 3)) ] || fail "35 s away with $n1 fruits leaves $n2"
[ "$n1" -lt 10 ] || fail "the field should have room after four fruits"
traced "music stop" "music play 0 10"
check_state
want k3l2 true

# ---- 25 s later: a relaunch places the fruits of the time away beside the saved ones.
saved=$(rec num)
begin relaunch_soon
boot game
close_opening_ad
say "background"
say "dump"
say "foreground"
l=$(affordable)
[ "$l" -ne 0 ] && shop_visit "$l"
fill_bar
stage_up
say "background"
launch 25
[ "$(dump_value 1 num)" -eq $((saved + 2 > 10 ? 10 : saved + 2)) ] || fail "25 s after $saved fruits: $(dumped 1)"
check_state

# ---- Fruits earned and not yet saved reach the record when she quits through the exit dialog.
begin quit_from_the_dialog
boot game
close_opening_ad
l=$(affordable)
[ "$l" -ne 0 ] && shop_visit "$l"
absorb 2
expp=$((expp + 2 * $(love_per_fruit)))
say "back"
say "tap-child end/end_btn1"
say "frames 1" # never run: the app has ended
launch
traced "window open end" "music stop" "quit"
check_state

stage_launch      # stage 4 of boyfriend 3
stage_launch 0.5  # his ending; the draw among the four left: boyfriend 4
want k3c true k3l5 true
b=4
check_state

# ---- The second boyfriend: one stage, then a confession that goes wrong.
begin b4_dumped
boot game
close_opening_ad
absorb 2
expp=$((expp + 2 * $(love_per_fruit)))
fill_bar
stage_up
# The dump: its result, the ad page whose close button waits three seconds, a new lottery.
away 181
say "tap-child game/lovBtn"
say "rand $(awk -v n="$owned" 'BEGIN { printf "%.4f", (n - 0.5) / n }')"
say "tap-child game/cha/end_btn1"
say "expect-label cha$best"
dump_chance=$([ $best -eq 1 ] && echo 50 || echo 70)
say "expect-text screen/paText $dump_chance%"
say "rand 0.999"
say "tap-child screen/end_btn1"
say "frames 21"
say "tap-child screen/toji2Btn"
say "expect-frame screen 6"
say "expect-text screen/haText +60"
say "expect-text screen/pa2Text $dump_chance%"
say "expect-text screen/pa3Text $((dump_chance - 10))%"
say "tap-child screen/toji3Btn"
say "expect-frame screen 7"
say "tap-child screen/closebtn" # hidden for three seconds
say "expect-label cha$best"
say "wait 3"
say "frames 1"
say "rand 0.6" # boyfriend 4 again: a dump completes nobody
say "tap-child screen/closebtn"
lottery game
say "frames 2"
say "background"
launch
traced "sound haSE" "goto opening" "goto game"
heart=$((heart + 60)) fura=1 lev=1 expp=0
want "clev$best" 1 k4c "" k4l1 true k4l2 ""
check_state

# ---- The dump count reaches the share, then his five stages again.
begin b4_again
boot game
close_opening_ad
say "tap-child game/setupBtn"
say "tap-child screen/twittBtn"
say "tap-child screen/backBtn"
say "expect-label game"
say "frames 2"
fill_bar
stage_up
say "background"
launch
grep -q '^url .*フラれたの1回目！' "$out" || fail "the tweet carries the dump count 1"
check_state

stage_launch
stage_launch
stage_launch
stage_launch 0.1 # the ending; boyfriend 1 of the three left
want k4c true
b=1

# ---- Every other ending; each starts with a few fruits worth the endings seen.
for next in 0.9 0.0 0.5; do
  begin "b${b}_first_fruits"
  boot game
  close_opening_ad
  absorb 2
  expp=$((expp + 2 * $(love_per_fruit)))
  say "background"
  launch
  check_state
  for s in 1 2 3 4; do stage_launch; done
  stage_launch $next
  want "k${b}c" true
  case $b in 1) b=5 ;; 5) b=2 ;; 2) b=3 ;; esac
  check_state
done

# ---- All five seen: the lottery drew among all five (a completed one, 3), and the album shows
# every picture; the boyfriends met but not current have their plate's met look.
want endcnt 5 k1c true k2c true k3c true k4c true k5c true kare 3 lev 1 expp 0
begin album_of_everything
boot game
close_opening_ad
say "tap-child game/albumBtn"
say "expect-label album"
for p in 1 2 3 4 5; do
  say "expect-frame screen/level$p/nam $([ $p -eq 3 ] && echo 2 || echo 3)"
  for t in 1 2 3 4 5; do say "expect-frame screen/level$p/p$t 2"; done
done
back_to_game
say "background"
launch
echo "playthrough: ok ($(ls "$work"/*.txt | wc -l) launches)"
