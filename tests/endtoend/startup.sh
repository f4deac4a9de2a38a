#!/usr/bin/env bash
# Runs the built game on the sample world, headless, in a temporary user directory, and checks one case
# of its start-up:  startup.sh GAME CONTENT CASE
set -uo pipefail
# The game chooses its own drivers: headless, SDL's dummy ones, unless a case names others.
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
game=$1
content=$2
case=$3

work=$(mktemp -d)
pid=
# A case that fails leaves no game running behind it.
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/user" "$work/home" "$work/empty"
# A user who has chosen a language: the start-up goes straight to the databases.
chosen_language() {
  printf 'gui = {\n\tlanguage = l_english\n\thas_set_language = yes\n}\n' >"$work/user/settings.txt"
}
# Every case but the first start's plays for a user who has chosen a language.
[ "$case" = first-start ] || chosen_language
run() {
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" "$game" "$@") >"$work/out" 2>&1
}
# Starts the game in the background (its output in $work/out-$1) and waits until it runs frames.
start() {
  local name=$1; shift
  (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" "$game" "$@") >"$work/out-$name" 2>&1 &
  pid=$!
  for _ in $(seq 600); do
    grep -qs "Running application\.\.\." "$work"/user/logs/*system*.log && return 0
    kill -0 "$pid" 2>/dev/null || { cp "$work/out-$name" "$work/out"; fail "the game ended during start-up"; }
    sleep 0.1
  done
  cp "$work/out-$name" "$work/out"; fail "the game did not reach its frames"
}
# Ends the game started last with SIGTERM; its exit code must be 0.
stop() {
  kill -TERM "$pid"
  wait "$pid"; local status=$?
  [ "$status" -eq 0 ] || { [ -f "$work/out-$1" ] && cp "$work/out-$1" "$work/out"; fail "exit code $status after SIGTERM"; }
}
# Starts the game in the background, not waiting for anything (its output in $work/out).
launch() {
  (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" "$game" "$@") >"$work/out" 2>&1 &
  pid=$!
}
# Waits until the file holds the text (or exists, for an empty text).
await() {
  for _ in $(seq 3000); do
    if [ -z "$2" ]; then [ -e "$1" ] && return 0; else grep -qs -e "$2" "$1" && return 0; fi
    kill -0 "$pid" 2>/dev/null || fail "the game ended before $1 held \"$2\""
    sleep 0.01
  done
  fail "$1 never held \"$2\""
}
fail() {
  echo "FAILED: $*"
  echo "--- output"; cat "$work/out"
  [ -f "$work/user/logs/system.log" ] && { echo "--- system.log"; cat "$work/user/logs/system.log"; }
  exit 1
}

case $case in
full-run)
  start game -mount="$content" -userdir="$work/user" -skiplauncher -logprefix=p- -logpostfix=-q -threads=2
  sleep 0.5
  kill -0 "$pid" || fail "the game did not keep running"
  stop game
  cp "$work/out-game" "$work/out"
  grep -q "running headless" "$work/out" || fail "no word of the headless run"
  for name in game ai setup error system system_debug profiling message text random graphics system_interface \
              script_optimizations historical_setup_errors stats converter; do
    [ -f "$work/user/logs/p-$name-q.log" ] || fail "missing log file p-$name-q.log"
  done
  [ "$(ls "$work/user/logs" | wc -l)" -eq 16 ] || fail "not sixteen log files"
  mv "$work/user/logs/p-system-q.log" "$work/user/logs/system.log"
  order=$(grep -o -e "Commandline: " -e "Creating application\.\.\." -e "Initializing application\.\.\." \
              -e "Initializing sound\.\.\." -e "Running application\.\.\." "$work/user/logs/system.log" | tr '\n' '|')
  [ "$order" = "Commandline: |Creating application...|Initializing application...|Initializing application...|Initializing sound...|Running application...|" ] ||
    fail "system.log order: $order"
  tail -n 1 "$work/user/logs/system.log" | grep -q "Application closed" || fail "no clear last line"
  grep -q "Version: 3.3.5.1" "$work/user/logs/p-setup-q.log" || fail "no initialisation data"
  [ ! -s "$work/user/logs/p-error-q.log" ] || fail "errors logged: $(cat "$work/user/logs/p-error-q.log")"
  setup=$(grep -o -e "Loaded GUI Definition File: .*" -e "Scripted Triggers Initialized" -e "Static Modifiers Initialized" \
              -e "ReligionDatabase Initialized" -e "Loading Databases <[0-9.e-]*>" -e "Scripted Effects Loaded" "$work/user/logs/p-setup-q.log" | tr -d '\r' | sed 's/<.*>/<s>/' | tr '\n' '|')
  [ "$setup" = "Loaded GUI Definition File: interface/languageselection.gui|Loaded GUI Definition File: interface/loadingscreen.gui|Scripted Triggers Initialized|Static Modifiers Initialized|ReligionDatabase Initialized|Loading Databases <s>|Scripted Effects Loaded|" ] ||
    fail "setup.log order: $setup"
  grep -q "Executing History from 2.1.1 to  1000.1.1" "$work/user/logs/p-game-q.log" || fail "no history replay to the start"
  ;;
first-start)
  # Without a chosen language the language screen runs frames before any database loads; SIGTERM there
  # ends the game with exit code 0.
  (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" "$game" -mount="$content" -userdir="$work/user" \
      -skiplauncher) >"$work/out" 2>&1 &
  pid=$!
  for _ in $(seq 600); do
    grep -qs "Loaded GUI Definition File" "$work/user/logs/setup.log" && break
    sleep 0.1
  done
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "the game did not stay on the language screen"
  grep -q "Scripted Triggers Initialized" "$work/user/logs/setup.log" && fail "databases loaded before a language was chosen"
  kill -TERM "$pid"
  wait "$pid"; status=$?
  [ "$status" -eq 0 ] || fail "exit code $status after SIGTERM on the language screen"
  tail -n 1 "$work/user/logs/system.log" | grep -q "Stop requested" || fail "no word of the stop as the last line"
  ;;
dlcmod)
  run -mount="$content" -userdir="$work/user" -dlcmod || fail "exit code $?"
  grep -qx "DLC:" "$work/out" && grep -q "^Songs of Esmer|dlc/dlc001.dlc$" "$work/out" &&
    grep -q "^Roads of Varrow|mod/varrow_roads.mod$" "$work/out" || fail "no listing"
  [ -f "$work/user/logs/system.log" ] && [ "$(ls "$work/user/logs" | wc -l)" -eq 16 ] || fail "no log files"
  ;;
second-instance)
  start first -mount="$content" -userdir="$work/user" -skiplauncher
  run -mount="$content" -userdir="$work/user" -skiplauncher && fail "exit code 0 for the second instance"
  grep -q "An instance of this game is already running on this computer! Exiting." "$work/out" || fail "no message"
  # The second game ends before it opens the log files: the running game's logs stay as they were.
  grep -q "Running application\.\.\." "$work/user/logs/system.log" || fail "the running game's log was emptied"
  kill -0 "$pid" || fail "the first instance ended"
  stop first
  ;;
dlcmod-while-running)
  # The listing on the user directory of a running game leaves that game's logs alone.
  start first -mount="$content" -userdir="$work/user" -skiplauncher
  size=$(stat -c %s "$work/user/logs/system.log")
  run -mount="$content" -userdir="$work/user" -dlcmod || fail "exit code $? of the listing"
  grep -q "^Roads of Varrow|mod/varrow_roads.mod$" "$work/out" || fail "no listing"
  grep -q "Running application\.\.\." "$work/user/logs/system.log" || fail "the running game's system.log was emptied"
  grep -q "Version: 3.3.5.1" "$work/user/logs/setup.log" || fail "the running game's setup.log was emptied"
  [ "$(stat -c %s "$work/user/logs/system.log")" -ge "$size" ] || fail "system.log shrank"
  stop first
  tr -d '\000' <"$work/user/logs/system.log" | cmp -s - "$work/user/logs/system.log" || fail "NUL bytes in system.log"
  ;;
command-line)
  # Options that name nothing, misspelt ones and thread counts beyond the machine are logged, not taken.
  start game -mount="$content" -userdir="$work/user" -skiplauncher -mod=mod/varow_roads.mod \
    -exclude_dlc=dlc/dlc01.dlc -threads=100000 -sparkles -sparkles
  threads=$(awk '/^Threads:/ {print $2}' "/proc/$pid/status")
  stop game
  log="$work/user/logs/system.log $work/user/logs/error.log"
  grep -q 'Mod not found: "mod/varow_roads.mod"' $log || fail "no word of the missing mod"
  grep -q 'Expansion not found: "dlc/dlc01.dlc"' $log || fail "no word of the missing expansion"
  grep -q "threads=256 is more than the $(nproc) hardware threads" $log || fail "no word of the thread limit"
  [ "$(cat $log | grep -c "Unknown command-line option ignored: -sparkles")" -eq 1 ] || fail "not one word of -sparkles"
  grep -q -e varow -e dlc01 "$work/user/settings.txt" && fail "an option that names nothing was saved"
  [ "$threads" -le $(( 3 * $(nproc) + 16 )) ] || fail "$threads threads on $(nproc) hardware threads"
  ;;
unlockable)
  # A lock file that cannot be opened is no reason to share the user directory: the game ends, naming it.
  mkdir -p "$work/user/vlm.lock"
  run -mount="$content" -userdir="$work/user" -skiplauncher && fail "exit code 0"
  grep -q "Could not lock $work/user/vlm.lock (Is a directory)" "$work/out" || fail "no message naming the file"
  [ ! -e "$work/user/logs" ] || fail "log files written"
  ;;
no-sound-device)
  SDL_AUDIODRIVER=no_such_driver start game -mount="$content" -userdir="$work/user" -skiplauncher
  stop game
  grep -q "Failed to initialize sound. Sound card not installed." "$work/user/logs/error.log" || fail "no word of the silence"
  ;;
missing-user-directory)
  run -mount="$content" -userdir="$work/missing" && fail "exit code 0"
  [ "$(grep -c "Could not create or read directory: $work/missing" "$work/out")" -eq 1 ] || fail "not one message"
  ;;
dead-display)
  # A display that does not answer: the game falls back to another video driver and says which, and why.
  # The back ends SDL tries on the way keep memory of their own; under LeakSanitizer only theirs is
  # suppressed, found through whole stacks.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "$0")" && pwd)/sdl-backends.supp"
  # The fall-back driver draws through Mesa; its llvmpipe rasteriser registers the unwind tables of the code
  # it compiles, and an allocation inside that registration, unwound whole, waits on the unwinder's own
  # lock for ever. softpipe compiles nothing.
  export GALLIUM_DRIVER=softpipe
  (cd "$work" && exec env -u WAYLAND_DISPLAY DISPLAY=:4242 SDL_AUDIODRIVER=dummy HOME="$work/home" "$game" \
    -mount="$content" -userdir="$work/user" -skiplauncher) >"$work/out" 2>&1 &
  pid=$!
  await "$work/user/logs/system.log" "Running application"
  stop game
  grep -q "Video driver: .*, because the display (DISPLAY=:4242) did not answer" "$work/user/logs/system.log" ||
    fail "no word of the video driver and why"
  ;;
no-sdl)
  SDL_VIDEODRIVER=no_such_driver run -mount="$content" -userdir="$work/user" && fail "exit code 0"
  grep -q "Failed to initialize SDL!" "$work/out" || fail "no message"
  ;;
no-localisation)
  run -mount="$work/empty" -userdir="$work/user" && fail "exit code 0"
  grep -q "The working directory doesn't seem to be correct. No localisation files were found in: .*$work/empty" \
    "$work/out" || fail "no message naming the folder"
  ;;
held-lines)
  # Mods are mounted while the log files are shut: what that logs reaches them once they open again.
  cp -r "$content" "$work/content"
  for name in a b; do
    other=$([ $name = a ] && echo b || echo a)
    mkdir -p "$work/content/mod/cycle_$name/common"
    printf 'name = "Cycle %s"\npath = "mod/cycle_%s"\ndependencies = { "Cycle %s" }\n' $name $name $other \
      >"$work/content/mod/cycle_$name.mod"
  done
  start game -mount="$work/content" -userdir="$work/user" -skiplauncher -mod=mod/cycle_a.mod -mod=mod/cycle_b.mod
  stop game
  grep -q "Dependency cycle: \"Cycle" "$work/user/logs/error.log" || fail "the mounting's message is not in error.log"
  ;;
signal-before-sdl)
  # SIGTERM before SDL has started (here while many mod descriptors are read) ends the game cleanly.
  cp -r "$content" "$work/content"
  for i in $(seq 5000); do
    printf 'name = "Filler %d"\npath = "mod/filler_%d"\n' "$i" "$i" >"$work/content/mod/filler_$i.mod"
  done
  launch -mount="$work/content" -userdir="$work/user" -skiplauncher
  await "$work/user/logs/system.log" ""
  kill -TERM "$pid"
  wait "$pid"; status=$?
  [ "$status" -eq 0 ] || fail "exit code $status after SIGTERM"
  grep -q "Video Driver" "$work/out" && fail "SDL had started: the signal came too late to test this case"
  tail -n 1 "$work/user/logs/system.log" | grep -q "Stop requested" || fail "no word of the stop as the last line"
  ;;
signal-during-loading)
  # Ctrl+C while a large table of texts loads ends the game within moments, not once the load is done.
  cp -r "$content" "$work/content"
  awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "KEY_%d;Text of row %d;;;;;;;;;;;;;x\n", i, i }' \
    >"$work/content/localisation/rows.csv"
  # With job control a background job keeps SIGINT, as a game started from a terminal does.
  set -m
  launch -mount="$work/content" -userdir="$work/user" -skiplauncher
  await "$work/user/logs/system.log" "Create text database"
  kill -INT "$pid"
  signalled=$(date +%s%N)
  wait "$pid"; status=$?
  took=$(( ($(date +%s%N) - signalled) / 1000000 ))
  [ "$status" -eq 0 ] || fail "exit code $status after SIGINT"
  [ "$took" -lt 5000 ] || fail "the game took $took ms to end after SIGINT"
  grep -q "Running application" "$work/user/logs/system.log" && fail "the start-up went on after SIGINT"
  tail -n 1 "$work/user/logs/system.log" | grep -q "Stop requested" || fail "no word of the stop as the last line"
  ;;
large-text)
  # One text of 40 MB: the game's peak memory grows by a few times that, not tenfold. Freed blocks count
  # as freed under AddressSanitizer too.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0"
  cp -r "$content" "$work/content"
  start small -mount="$work/content" -userdir="$work/user" -skiplauncher
  base=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  stop small
  { printf 'K_LONG;'; head -c 40000000 /dev/zero | tr '\0' a; printf ';\n'; } >"$work/content/localisation/long.csv"
  rm -rf "$work/user/logs"
  start large -mount="$work/content" -userdir="$work/user" -skiplauncher
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  stop large
  growth=$(( (peak - base) / 1024 ))
  [ "$growth" -lt 240 ] || fail "peak memory grew by $growth MB for a text of 40 MB"
  ;;
*)
  echo "unknown case $case"; exit 2 ;;
esac
echo "$case: passed"
