#!/usr/bin/env bash
# The headless driver end to end: a new save boots to the lottery, a finished lottery to the
# game; the record reaches the disk; bad lines and missing paths exit 2, failed expectations 1.
set -u
bin=$1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(printf 'frames 14\nlabel\n' | "$bin" --headless --save-dir "$dir/save" --script -) || fail "first boot exited $?"
[ "$out" = "label opening" ] || fail "first boot: $out"

out=$(printf 'set ft true\n' | "$bin" --headless --save-dir "$dir/save" --script -) || fail "set exited $?"
out=$(printf 'frames 14\nexpect-label game\ndump\n' | "$bin" --headless --save-dir "$dir/save" --script -) \
  || fail "second boot exited $?"
echo "$out" | grep -q '"ct":1800.0' || fail "ct not stored: $out"
echo "$out" | grep -q '"ft":true' || fail "ft lost: $out"
grep -q '"ft":true' "$dir/save/"*.json || fail "record not on disk"

out=$(printf 'frames 14\n' | "$bin" --headless --trace --script -) || fail "trace run exited $?"
echo "$out" | grep -qx 'goto opening' || fail "no goto in trace: $out"

printf 'frames 14\nexpect-label game\n' | "$bin" --headless --script - 2>/dev/null
[ $? -eq 1 ] || fail "a failed expectation must exit 1"
printf 'frames\n' | "$bin" --headless --script - 2>"$dir/err"
[ $? -eq 2 ] || fail "a bad line must exit 2"
grep -q 'line 1' "$dir/err" || fail "the message must name the line: $(cat "$dir/err")"
"$bin" --headless --script "$dir/none.txt" 2>/dev/null
[ $? -eq 2 ] || fail "a missing script must exit 2"
echo "boot routing: ok"
