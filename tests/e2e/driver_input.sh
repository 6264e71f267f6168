#!/usr/bin/env bash
# Bad input to the headless driver: a message and exit status 2 every time, never a crash, a
# hang or a success that did not happen.
#
#   driver_input.sh LUMINAPO
set -u
bin=$1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# what | extra flags | script (printf format) | where the output goes
cases=(
  "a key that is not UTF-8||set \xff\xfe 1\n|"
  "frames past 32 bits||frames 4294967301\n|"
  "frames below none||frames -1\n|"
  "a wait no timer can follow||wait 1e16\nframes 40\n|"
  "waits that add up past the clock||wait 7e9\nwait 7e9\nframes 40\n|"
  "a wait back in time||wait -5\n|"
  "a wait of no number||wait nan\n|"
  "a point beyond any real||tap 1e400 3\n|"
  "an integer past 32 bits||set heart 2147483648\n|"
  "a random value of 1||rand 1\n|"
  "a fruit with no field shown||frames 14\ntap-fruit 0\n|"
  "a clock beyond 64-bit milliseconds|--clock 9300000000000000|frames 1\n|"
  "a clock far before the epoch|--clock -9300000000000000|frames 1\n|"
  "a screenshot on a full disk||frames 14\nscreenshot /dev/full\n|"
  "output to a full disk||frames 14\ndump\n|/dev/full"
)
for row in "${cases[@]}"; do
  IFS='|' read -r what flags script sink <<<"$row"
  # shellcheck disable=SC2086 # the flags are words
  printf "$script" | timeout 60 "$bin" --headless $flags --script - >"${sink:-/dev/null}" 2>"$work/err"
  status=$?
  if [ "$status" -ne 2 ] || [ ! -s "$work/err" ]; then
    echo "FAIL: $what: exit status $status (124: it hung), said: $(head -c 300 "$work/err")" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1

# In bounds, the same numbers run.
printf 'frames 14\nwait 1e9\nframes 40\nexpect-label opening\n' |
  "$bin" --headless --clock 1000000000000 --script - 2>"$work/err" >/dev/null
[ $? -eq 0 ] || { echo "FAIL: a long wait in bounds must run on: $(cat "$work/err")" >&2; exit 1; }
echo "driver input: every bad line exits 2 with a message"
