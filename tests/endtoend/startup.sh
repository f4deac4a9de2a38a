#!/usr/bin/env bash
# Runs the built game on the sample world, headless, in a temporary user directory, and checks one case
# of its start-up:  startup.sh GAME CONTENT CASE
set -uo pipefail
game=$1
content=$2
case=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/user" "$work/home" "$work/empty"
# A user who has chosen a language: the start-up goes straight to the databases.
chosen_language() {
  printf 'gui = {\n\tlanguage = l_english\n\thas_set_language = yes\n}\n' >"$work/user/settings.txt"
}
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
  [ "$status" -eq 0 ] || { cp "$work/out-$1" "$work/out"; fail "exit code $status after SIGTERM"; }
}
fail() {
  echo "FAILED: $*"
  echo "--- output"; cat "$work/out"
  [ -f "$work/user/logs/system.log" ] && { echo "--- system.log"; cat "$work/user/logs/system.log"; }
  exit 1
}

case $case in
full-run)
  chosen_language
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
              -e "ReligionDatabase Initialized" -e "Loading Databases <[0-9.e-]*>" -e "Scripted Effects Loaded" \
              -e "History executed from 2.1.1 to 1000.1.1" "$work/user/logs/p-setup-q.log" | tr -d '\r' | sed 's/<.*>/<s>/' | tr '\n' '|')
  [ "$setup" = "Loaded GUI Definition File: interface/languageselection.gui|Loaded GUI Definition File: interface/loadingscreen.gui|Scripted Triggers Initialized|Static Modifiers Initialized|ReligionDatabase Initialized|Loading Databases <s>|Scripted Effects Loaded|History executed from 2.1.1 to 1000.1.1|" ] ||
    fail "setup.log order: $setup"
  ;;
first-start)
  # Without a chosen language the language screen runs frames before any database loads; closing the
  # window there ends the game with exit code 0.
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
  [ "$status" -eq 0 ] || fail "exit code $status when the window closed on the language screen"
  grep -q "The window was closed on the language screen" "$work/user/logs/system.log" || fail "no word of the closed window"
  ;;
dlcmod)
  run -mount="$content" -userdir="$work/user" -dlcmod || fail "exit code $?"
  grep -qx "DLC:" "$work/out" && grep -q "^Songs of Esmer|dlc/dlc001.dlc$" "$work/out" &&
    grep -q "^Roads of Varrow|mod/varrow_roads.mod$" "$work/out" || fail "no listing"
  [ -f "$work/user/logs/system.log" ] && [ "$(ls "$work/user/logs" | wc -l)" -eq 16 ] || fail "no log files"
  ;;
second-instance)
  chosen_language
  start first -mount="$content" -userdir="$work/user" -skiplauncher
  run -mount="$content" -userdir="$work/user" -skiplauncher && fail "exit code 0 for the second instance"
  grep -q "An instance of this game is already running on this computer! Exiting." "$work/out" || fail "no message"
  # The second game ends before it opens the log files: the running game's logs stay as they were.
  grep -q "Running application\.\.\." "$work/user/logs/system.log" || fail "the running game's log was emptied"
  kill -0 "$pid" || fail "the first instance ended"
  stop first
  ;;
no-sound-device)
  chosen_language
  SDL_AUDIODRIVER=no_such_driver start game -mount="$content" -userdir="$work/user" -skiplauncher
  stop game
  grep -q "Failed to initialize sound. Sound card not installed." "$work/user/logs/error.log" || fail "no word of the silence"
  ;;
missing-user-directory)
  run -mount="$content" -userdir="$work/missing" && fail "exit code 0"
  grep -q "Could not create or read directory" "$work/out" || fail "no message"
  ;;
no-sdl)
  SDL_VIDEODRIVER=no_such_driver run -mount="$content" -userdir="$work/user" && fail "exit code 0"
  grep -q "Failed to initialize SDL!" "$work/out" || fail "no message"
  ;;
no-localisation)
  run -mount="$work/empty" -userdir="$work/user" && fail "exit code 0"
  grep -q "The working directory doesn't seem to be correct." "$work/out" || fail "no message"
  ;;
*)
  echo "unknown case $case"; exit 2 ;;
esac
echo "$case: passed"
