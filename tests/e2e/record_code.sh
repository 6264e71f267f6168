#!/usr/bin/env bash
# The transfer code on the command line: a record printed as a code on one device is taken in
# on another (its old record kept aside); a bad code is refused with exit 2 and touches no
# file; the import is undone once. One record action a run.
#
#   record_code.sh LUMINAPO
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "record_code: $*"; exit 1; }

# A boot writes this device's metrics; then a relationship well on its way.
printf 'frames 20\nset ft true\nset kare 4\nset lev 3\nset heart 777\nset oldtime -2146000000\nset k4l1 true\nset k4l2 true\nset bsc 0.25\n' |
  "$bin" --headless --save-dir "$work/old" --screen 750x1334 --no-web-views --script - >/dev/null
printf 'frames 20\nset ft true\nset kare 1\nset k1l1 true\n' |
  "$bin" --headless --save-dir "$work/new" --screen 1080x2400 --no-web-views --script - >/dev/null
old="$work/old/jp.lumipo.game.json"
new="$work/new/jp.lumipo.game.json"
cp "$new" "$work/new-before"

code=$("$bin" --save-dir "$work/old" --export-record)
[[ $code == LUMI-* ]] || fail "export printed: $code"

for bad in "" "${code}${code#LUMI}" "${code:0:20}" "${code/LUMI/ABCD}" "$(printf '\x01\x02binary')"; do
  status=0
  "$bin" --save-dir "$work/new" --import-record "$bad" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = 2 ] || fail "a bad code gave exit $status: $bad"
  grep -q . "$work/err" || fail "a bad code said nothing: $bad"
  cmp -s "$new" "$work/new-before" || fail "a bad code changed the record: $bad"
  [ ! -e "$new.before-import" ] || fail "a bad code left a file aside: $bad"
done

# One record action a run, alone: two of them, or one with the game or a script, are refused
# before anything is read or written.
for args in "--export-record --import-record $code" "--import-record $code --export-record" \
  "--undo-import --export-record" "--export-record --headless" "--script - --import-record $code"; do
  status=0
  # shellcheck disable=SC2086  # the words of one case
  "$bin" --save-dir "$work/new" $args </dev/null >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = 2 ] || fail "$args gave exit $status"
  grep -q "cannot go with" "$work/err" || fail "$args said: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "$args printed: $(cat "$work/out")"
  cmp -s "$new" "$work/new-before" || fail "$args changed the record"
done

# While a game has the folder open, it would write its own record over an import: refused.
mkfifo "$work/hold"
"$bin" --headless --save-dir "$work/new" --no-web-views --script - <"$work/hold" >"$work/game-out" 2>&1 &
game=$!
exec 7>"$work/hold"
# The game answers a line of its script once it runs, and so holds the folder. (Asking with a
# record action instead would take the folder's lock itself and could turn the starting game
# away.) A loaded machine may take many seconds to start it.
printf 'label\n' >&7
for _ in $(seq 600); do grep -q '^label ' "$work/game-out" && break; sleep 0.05; done
grep -q '^label ' "$work/game-out" || fail "the game beside the import never ran: $(cat "$work/game-out")"
status=0
"$bin" --save-dir "$work/new" --import-record "$code" >/dev/null 2>"$work/err" || status=$?
exec 7>&-
wait "$game" || true
[ "$status" = 3 ] || fail "an import beside a running game gave exit $status"
grep -q "already open" "$work/err" || fail "an import beside a running game said: $(cat "$work/err")"
cmp -s "$new" "$work/new-before" || fail "an import beside a running game changed the record"

"$bin" --save-dir "$work/new" --import-record "$code" >"$work/out" || fail "import failed"
grep -q "boyfriend 4, stage 3, hearts 777, pictures 2/25" "$work/out" || fail "import said: $(cat "$work/out")"
cmp -s "$new.before-import" "$work/new-before" || fail "the replaced record was not kept aside"
# The progress is the old device's; the screen metrics stay this device's own.
progress() { printf 'dump\n' | "$bin" --headless --save-dir "$1" --no-web-views --script - |
  sed -E 's/"(sh|sw|ssh|ssw|hhhh|hhhhh|pad|ps)":[^,}]*,?//g'; }
[ "$(progress "$work/new")" = "$(progress "$work/old")" ] || fail "the progress differs after the import"
grep -q '"sw":1080' "$new" || fail "this device's metrics were not kept: $(cat "$new")"

"$bin" --save-dir "$work/new" --undo-import >/dev/null || fail "undo failed"
cmp -s "$new" "$work/new-before" || fail "undo did not restore the record"
status=0
"$bin" --save-dir "$work/new" --undo-import >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "a second undo gave exit $status"
echo "record_code: exported, refused the bad codes, imported and undone"
