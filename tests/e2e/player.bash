# A player for the headless driver, sourced by the playthrough scripts.
#
# Each launch is one run of the binary on the same save folder: `begin NAME` starts writing its
# script, the moves below add to it, `launch` runs it and keeps what it printed, and the checks
# then read the record on disk and the trace. The clock of each launch starts where the last one
# stopped (its final pause stored `oldtime`) plus the time away asked for.
#
# What the player knows is what the game shows her: the stage thresholds on the love bar, what
# each confession level pays, the shop's prices.

set -u
bin=$1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap '[ -n "${E2E_KEEP:-}" ] && echo "kept $work" >&2 || rm -rf "$work"' EXIT
save=$work/save
now=1700000000
step=none
out=/dev/null
script=/dev/null

fail() {
  echo "FAIL [$step]: $*" >&2
  [ -f "$work/$step.err" ] && sed 's/^/  stderr: /' "$work/$step.err" >&2
  exit 1
}

# The rules as the screens show them.
threshold=(0 20 90 180 360 720)
reward=(0 5 8 10 20 30 40 50 60 70 80)
price=(0 0 100 300 450 1350 2000 3000 4000 5000 6000)

say() { printf '%s\n' "$*" >>"$script"; }

begin() {
  step=$1
  script=$work/$step.txt
  : >"$script"
}

# Runs the launch begun last; away: seconds since the previous launch's last pause (every launch
# ends with one: sent to the background, or quit through the exit dialog).
launch() {
  local away=${1:-86400} last status=0
  last=$(rec oldtime)
  [ -n "$last" ] && now=$((last + away))
  out=$work/$step.out
  "$bin" --headless --save-dir "$save" --clock "$now" --trace --script "$script" >"$out" 2>"$work/$step.err" ||
    status=$?
  [ $status -eq 0 ] || fail "the launch exited $status (script $script)"
}

# ---- reading what happened

# A key of the record on disk, as written there ("" when unset).
rec() {
  local f=("$save"/*.json)
  [ -f "${f[0]}" ] || { echo ""; return; }
  grep -o "\"$1\":[^,}]*" "${f[0]}" | head -1 | cut -d: -f2
}

# want KEY VALUE...: each key of the record holds its value.
want() {
  while [ $# -ge 2 ]; do
    [ "$(rec "$1")" = "$2" ] || fail "the record holds $1=$(rec "$1"), expected $2"
    shift 2
  done
}

# The lines of this launch's output that are the n-th dump (from 1).
dumped() { grep '^{' "$out" | sed -n "${1}p"; }

# The value of a key in the n-th dump of this launch.
dump_value() { dumped "$1" | grep -o "\"$2\":[^,}]*" | cut -d: -f2; }

# traced LINE...: these lines were printed, in this order (others may lie between).
traced() {
  local from=0 n
  for line in "$@"; do
    n=$(tail -n +$((from + 1)) "$out" | grep -nxF -- "$line" | head -1 | cut -d: -f1)
    [ -n "$n" ] || fail "no \"$line\" in the trace after line $from"
    from=$((from + n))
  done
}

not_traced() { ! grep -qxF -- "$1" "$out" || fail "\"$1\" should not be in the trace"; }

count_traced() { grep -cxF -- "$1" "$out"; }

# ---- moves

# The app starts: the boot runs its frames and shows the first screen.
boot() {
  say "frames 15"
  say "expect-label $1"
}

# After a relaunch the opening ad window shows once over the game screen; she closes it.
close_opening_ad() {
  say "frames 3"
  say "expect-frame cm 3"
  say "tap-child cm/cmwind_btn"
  say "expect-frame cm 1"
}

tap_anywhere() { say "tap 320 480"; }

# The lottery: a tap opens the box, the reveal plays, a tap leads on. The draw was made when the
# lottery was shown, so its `rand` comes before whatever led there.
lottery() {
  say "expect-label opening"
  tap_anywhere
  say "frames 80"
  tap_anywhere
  say "expect-label $1"
}

tutorial() {
  say "expect-label tyut"
  for _ in 1 2 3 4 5; do tap_anywhere; done
  say "expect-label $1"
  [ "$1" = game ] && say "frames 2"
  return 0
}

# Taps the oldest fruit n times, each time giving the box the time to glide over and absorb it.
absorb() {
  for ((i = 0; i < $1; ++i)); do
    say "tap-fruit 0"
    say "frames 65"
  done
}

# Away for a while and back: the fruits due are placed and the stamina caught up.
away() {
  say "background"
  say "wait $1"
  say "foreground"
}

# One confession at the best level she owns; it succeeds. levels: how many she owns.
confess() {
  local level=$1 owned=$2
  say "tap-child game/lovBtn"
  say "expect-frame game/cha 2"
  # The draw among the owned levels; the last of them is the best.
  say "rand $(awk -v n="$owned" 'BEGIN { printf "%.4f", (n - 0.5) / n }')"
  say "tap-child game/cha/end_btn1"
  say "expect-label cha$level"
  say "rand 0"
  say "tap-child screen/end_btn1"
  say "frames 41"
  say "expect-frame screen 3"
  say "expect-text screen/aiText + ${reward[$level]}"
  say "tap-child screen/tojiBtn"
  say "expect-label game"
  say "frames 2"
}

# A full bar: the game screen eases it full and leaves for the scene, which plays by itself
# before it takes the player's taps. draw: the lottery's draw, when the scene leads to it.
scene() {
  local stage=$1 taps=$2 next=$3 draw=${4:-}
  say "frames 60"
  say "expect-label k$stage"
  say "frames 30"
  for ((i = 1; i <= taps; ++i)); do
    [ $i -eq "$taps" ] && [ -n "$draw" ] && say "rand $draw"
    tap_anywhere
  done
  say "expect-label $next"
}

# The album after a stage-up: his page, the pictures of every stage seen so far unlocked and the
# next one locked; the newest opens full size and a tap closes it.
album_after() {
  local b=$1 s=$2 t
  say "expect-frame screen/level$b/nam 2"
  for ((t = 1; t <= 5; ++t)); do say "expect-frame screen/level$b/p$t $([ $t -le "$s" ] && echo 2 || echo 1)"; done
  say "tap-child screen/level$b/p$s/c${s}btn"
  say "expect-frame screen/level$b/as$b $((s + 1))"
  tap_anywhere
  say "expect-frame screen/level$b/as$b 1"
}

back_to_game() {
  say "tap-child screen/backBtn"
  say "expect-label game"
  say "frames 2"
}
