#!/usr/bin/env bash
# Builds the save-record and transfer-code fuzzers with clang's libFuzzer and runs each for a
# bounded time on the corpus kept in the repo. Usage: run.sh [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
secs=${1:-20}
cxx=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$cxx" ]; then
  echo "fuzz: no clang++ (scripts/install-deps installs clang-14)" >&2
  exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$root/src" \
  "$here/save_record_fuzz.cpp" "$root/src/app/save_record.cpp" "$root/src/platform/headless/headless.cpp" \
  -o "$out/fuzz"
mkdir -p "$out/new"
"$out/fuzz" -max_total_time="$secs" -max_len=4096 -timeout=5 -rss_limit_mb=1024 \
  "$out/new" "$here/corpus/save_record" 2>"$out/log" || { tail -40 "$out/log" >&2; exit 1; }
tail -2 "$out/log"

"$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$root/src" \
  "$here/record_code_fuzz.cpp" "$root/src/app/record_schema.cpp" "$root/src/app/save_record.cpp" -lz \
  -o "$out/fuzz-code"
mkdir -p "$out/new-code"
"$out/fuzz-code" -max_total_time="$secs" -max_len=2048 -timeout=5 -rss_limit_mb=1024 \
  "$out/new-code" "$here/corpus/record_code" 2>"$out/log" || { tail -40 "$out/log" >&2; exit 1; }
tail -2 "$out/log"
