#!/usr/bin/env bash
# A changed record reaches the disk as a whole new file: written beside the old one, synced,
# renamed over it, and the folder synced after the rename, so that a power cut at any instant
# leaves the old record or the new one. A killed process cannot show a missing sync (the
# kernel's cache outlives it), so this watches the system calls of one real save.
#
#   durable_save.sh LUMINAPO
set -euo pipefail
bin=$1
command -v strace >/dev/null 2>&1 || { echo "durable_save: strace is missing (scripts/install-deps)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
save="$work/save"

# LeakSanitizer cannot stop a traced process's threads; leaks are other tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
printf 'set heart 5\n' | strace -f -y -qq -e trace=fsync,fdatasync,rename,renameat,renameat2 -o "$work/calls" \
  "$bin" --headless --save-dir "$save" --no-web-views --script - >/dev/null

file=$(find "$save" -maxdepth 1 -name '*.json' | head -1)
[ -n "$file" ] || { echo "durable_save: no record was written"; exit 1; }
grep -q '"heart":5' "$file" || { echo "durable_save: the record lacks the value set"; cat "$file"; exit 1; }

# The calls on the record, in order, without the process ids strace puts first.
sed -E 's/^[0-9]+ +//' "$work/calls" | grep -F -- "$save" >"$work/order" || true
line() { grep -n -m1 -E "$1" "$work/order" | cut -d: -f1 || true; }
# Each write has a temporary file of its own, named after the record.
synced_tmp=$(line "^f(data)?sync\([0-9]+<${file}\.tmp-[0-9-]+>\) = 0")
renamed=$(line "^rename(at2?)?\(.*\"${file}\.tmp-[0-9-]+\", .*\"${file}\"")
synced_dir=$(line "^fsync\([0-9]+<${save}>\) = 0")
if [ -z "$synced_tmp" ] || [ -z "$renamed" ] || [ -z "$synced_dir" ] ||
  [ "$synced_tmp" -ge "$renamed" ] || [ "$renamed" -ge "$synced_dir" ]; then
  echo "durable_save: expected the new file synced, then renamed over the record, then its folder synced; saw:"
  cat "$work/order"
  exit 1
fi
echo "durable_save: synced, renamed, folder synced"
