#!/usr/bin/env bash
# The sound comes with its own module after the first frame: the game binary binds none of
# SDL_mixer's libraries, the music is heard (SDL's disk driver writes what it plays to a file),
# and a copy of the game whose module is missing plays silently, says why, and ends as usual.
source "$(dirname "$0")/desktop.bash" "$@"
start_display

if ! ldd "$bin" | grep -q libasan; then  # a sanitized build binds them at start on purpose
  ldd "$bin" | grep -E 'libSDL2_mixer|libmodplug|libfluidsynth' && fail "the game binary binds the sound's libraries"
fi

# run_game BINARY SAVE AUDIO_FILE: the game on a fresh record, its sound written to AUDIO_FILE.
run_game() {
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$3" "$1" --save-dir "$2" --trace --no-web-views 2>"$trace" &
  game_pid=$!
  win=$(timeout 20 xdotool search --sync --pid "$game_pid" --classname luminapo | head -1)
  [ -n "$win" ] || fail "no window appeared"
  wait_for "presented"
  wait_for "music play 0 10" 20
  sleep 1.5
}

# Bytes of sound that are not silence.
heard() { od -An -v -tx1 "$1" 2>/dev/null | tr -s ' ' '\n' | grep -cv '^\(00\)\?$'; }

run_game "$bin" "$work/save" "$work/sound.raw"
grep -q "no sound" "$trace" && fail "the game says it has no sound: $(grep 'no sound' "$trace")"
[ "$(heard "$work/sound.raw")" -gt 1000 ] || fail "the music was asked for but nothing was played"
close_window

mkdir "$work/alone"
cp "$bin" "$work/alone/"
ln -s "$(cd "$(dirname "$bin")" && pwd)/assets" "$work/alone/assets"
run_game "$work/alone/$(basename "$bin")" "$work/save-alone" "$work/silent.raw"
grep -q "^luminapo: no sound: the sound module cannot be loaded (.*luminapo-sound.so" "$trace" ||
  fail "a missing sound module must be said on standard error"
[ "$(grep -c "no sound" "$trace")" -eq 1 ] || fail "the missing sound must be said once"
wait_for "shown opening"
[ "$(heard "$work/silent.raw")" -eq 0 ] || fail "a game without its sound module played something"
close_window
echo "sound module: loaded after the first frame and heard; without it silent, said once"
