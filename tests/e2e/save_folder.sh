#!/usr/bin/env bash
# The save folder through the real binary: a second copy of the game on it says the game is
# already open, exits 3 and writes nothing; no file in the record's place (a FIFO here) stops
# the game at once with exit 3, naming it, and is left as it was.
#
#   save_folder.sh LUMINAPO
set -u
bin=$1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
first=
cleanup() {
  [ -n "$first" ] && kill "$first" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
save="$work/save"
record="$save/jp.lumipo.game.json"

# The first copy runs on as long as its script stays open.
mkfifo "$work/commands"
"$bin" --headless --save-dir "$save" --script "$work/commands" >/dev/null 2>"$work/first.err" &
first=$!
exec 3>"$work/commands"
printf 'set heart 5\n' >&3
for _ in $(seq 100); do grep -q '"heart":5' "$record" 2>/dev/null && break; sleep 0.1; done
grep -q '"heart":5' "$record" || fail "the first copy did not save: $(cat "$work/first.err")"

printf 'set heart 9\n' | timeout 60 "$bin" --headless --save-dir "$save" --script - >/dev/null 2>"$work/second.err"
status=$?
[ "$status" -eq 3 ] || fail "a second copy must exit 3, it exited $status"
grep -q 'already open' "$work/second.err" || fail "the second copy must say the game is open: $(cat "$work/second.err")"
grep -q '"heart":5' "$record" || fail "the second copy wrote: $(cat "$record")"

exec 3>&-
wait "$first"
status=$?
first=
[ "$status" -eq 0 ] || fail "the first copy exited $status: $(cat "$work/first.err")"
printf 'set heart 9\n' | "$bin" --headless --save-dir "$save" --script - 2>"$work/third.err" ||
  fail "once the first copy is gone the folder is free: $(cat "$work/third.err")"
grep -q '"heart":9' "$record" || fail "the third copy did not save"

odd="$work/odd"
mkdir -p "$odd"
mkfifo "$odd/jp.lumipo.game.json"
printf 'frames 14\n' | timeout 60 "$bin" --headless --save-dir "$odd" --script - >/dev/null 2>"$work/fifo.err"
status=$?
[ "$status" -eq 3 ] || fail "a FIFO in the record's place must stop the game with 3 (124: it hung), got $status"
grep -q "$odd/jp.lumipo.game.json" "$work/fifo.err" && grep -q 'FIFO' "$work/fifo.err" ||
  fail "the message must name the file and what is there: $(cat "$work/fifo.err")"
[ -p "$odd/jp.lumipo.game.json" ] || fail "the FIFO must be left as it was"
[ -z "$(find "$odd" -name '*.damaged-*')" ] || fail "nothing is set aside"
echo "save folder: one copy at a time, no file in the record's place stops the game"
