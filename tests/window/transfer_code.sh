#!/usr/bin/env bash
# The 引き継ぎ window in the real window: a code typed through SDL's text input replaces the
# record after the question; the copy button and Ctrl+V carry the code through the system
# clipboard; Escape leaves the open window alone. The trace tells when the text field opens and closes.
source "$(dirname "$0")/desktop.bash" "$@"
command -v zbarimg >/dev/null || skip "zbarimg is not installed (scripts/install-deps)"
start_display
save=$work/save
other=$work/other
printf 'set ft true\nset kare 1\nset oldtime 1700000000\nset nocm true\nset k1l1 true\n' |
  "$bin" --headless --save-dir "$save" --no-web-views --script - >/dev/null
printf 'set ft true\nset kare 4\nset lev 2\nset heart 4321\nset k4l1 true\nset nocm true\n' |
  "$bin" --headless --save-dir "$other" --no-web-views --script - >/dev/null
code=$("$bin" --save-dir "$other" --export-record)

start_game "$save"
wait_for "goto game"
resize 640 960
sleep 0.5
click_stage 554 793  # the settings button
wait_for "goto setup"
click_stage 535 800  # 引き継ぎ
wait_for "window open transferWindow"
press_key Escape
sleep 0.3
[ "$(traced_count "window open end")" -eq 0 ] || fail "Escape over the transfer window opened the exit dialog"

click_stage 320 596  # コードを入力
wait_for "textfield open"
xdotool type --delay 5 "$code"
sleep 0.5
screenshot 1-typed
click_stage 470 800  # 引き継ぐ
sleep 0.5
click_stage 470 800  # 置き換える
wait_for "record replaced"
wait_for "textfield close"
screenshot 2-replaced
[ "$(rec "$save" kare)" = 4 ] || fail "the typed code did not replace the record: kare=$(rec "$save" kare)"
[ -f "$save/jp.lumipo.game.json.before-import" ] || fail "the replaced record was not kept aside"

# Back on the choices: the code of the record now, copied, then pasted with Ctrl+V.
click_stage 470 800  # とじる
wait_for "window close transferWindow"
click_stage 535 800
wait_for "window open transferWindow" 10 2
click_stage 320 494  # コードを発行
sleep 0.5
screenshot 3-issued
got=$(zbarimg -q --raw "$shots/3-issued.png" 2>/dev/null || true)
[ "$got" = "$code" ] || fail "the window's QR code reads '$got', not the code"
click_stage 452 748  # コピー
sleep 0.3
wait_for "clipboard $code"
click_stage 584 404  # ×
wait_for "window close transferWindow" 10 2
click_stage 535 800
wait_for "window open transferWindow" 10 3
click_stage 320 596
sleep 0.5
press_key ctrl+v
sleep 0.5
click_stage 470 800
sleep 0.5
click_stage 470 800
wait_for "record replaced" 10 2
close_window
