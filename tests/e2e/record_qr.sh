#!/usr/bin/env bash
# The QR code the 引き継ぎ window draws reads back, with an ordinary QR decoder, as exactly
# the code the record gives, on a short and a tall screen.
#
#   record_qr.sh LUMINAPO
set -euo pipefail
bin=$1
command -v zbarimg >/dev/null 2>&1 || { echo "record_qr: zbarimg is missing (scripts/install-deps)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A whole relationship and more: every key the code carries.
{
  printf 'set ft true\nset kare 3\nset lev 4\nset expp 118\nset exppp 7\nset bsc 0.625\nset heart 2345\n'
  printf 'set fura 12\nset cp 29\nset num 10\nset count 9\nset oldtime -2147000000\nset challenge 2\n'
  printf 'set coldt -2147000030\nset endcnt 2\nset soundd true\nset nocm true\nset ct 1800.0\n'
  for b in 1 2 3 4 5; do
    printf 'set k%dc true\n' "$b"
    for m in 1 2 3 4 5; do printf 'set k%dl%d true\n' "$b" "$m"; done
  done
  for n in 2 3 4 5 6 7 8 9 10; do printf 'set chlev%d true\n' "$n"; done
  for n in 1 2 3 4 5 6 7 8 9 10; do printf 'set clev%d %d\n' "$n" $((n * 37)); done
} >"$work/record"

for screen in 640x960 390x844; do
  { cat "$work/record"
    printf 'frames 40\ntap-child screen/setupBtn\nframes 10\nexport-record\n'
    printf 'tap-child screen/transferBtn\nframes 10\ntap-child screen/transferWindow/issueBtn\nframes 10\n'
    printf 'screenshot %s\n' "$work/issue.png"
  } | "$bin" --headless --screen "$screen" --no-web-views --script - >"$work/out"
  want=$(grep '^LUMI-' "$work/out")
  got=$(zbarimg -q --raw "$work/issue.png" 2>/dev/null)
  [ -n "$want" ] && [ "$got" = "$want" ] || { echo "record_qr: on $screen the QR code reads '$got', the code is '$want'"; exit 1; }
done
echo "record_qr: the drawn QR code reads back as the code"
