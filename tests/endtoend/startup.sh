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
run() {
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" "$game" "$@") >"$work/out" 2>&1
}
fail() {
  echo "FAILED: $*"
  echo "--- output"; cat "$work/out"
  [ -f "$work/user/logs/system.log" ] && { echo "--- system.log"; cat "$work/user/logs/system.log"; }
  exit 1
}

case $case in
full-run)
  run -mount="$content" -userdir="$work/user" -skiplauncher -logprefix=p- -logpostfix=-q -threads=2 || fail "exit code $?"
  grep -q "running headless" "$work/out" || fail "no word of the headless run"
  for name in game ai setup error system system_debug profiling message text random graphics system_interface \
              script_optimizations historical_setup_errors stats converter; do
    [ -f "$work/user/logs/p-$name-q.log" ] || fail "missing log file p-$name-q.log"
  done
  [ "$(ls "$work/user/logs" | wc -l)" -eq 16 ] || fail "not sixteen log files"
  mv "$work/user/logs/p-system-q.log" "$work/user/logs/system.log"
  order=$(grep -o -e "Commandline: " -e "Creating application\.\.\." -e "Initializing application\.\.\." \
              -e "Running application\.\.\." "$work/user/logs/system.log" | tr '\n' '|')
  [ "$order" = "Commandline: |Creating application...|Initializing application...|Running application...|" ] ||
    fail "system.log order: $order"
  tail -n 1 "$work/user/logs/system.log" | grep -q "program ends here" || fail "no clear last line"
  grep -q "Version: 3.3.5.1" "$work/user/logs/p-setup-q.log" || fail "no initialisation data"
  [ ! -s "$work/user/logs/p-error-q.log" ] || fail "errors logged: $(cat "$work/user/logs/p-error-q.log")"
  ;;
dlcmod)
  run -mount="$content" -userdir="$work/user" -dlcmod || fail "exit code $?"
  grep -qx "DLC:" "$work/out" && grep -q "^Songs of Esmer|dlc/dlc001.dlc$" "$work/out" &&
    grep -q "^Roads of Varrow|mod/varrow_roads.mod$" "$work/out" || fail "no listing"
  [ -f "$work/user/logs/system.log" ] && [ "$(ls "$work/user/logs" | wc -l)" -eq 16 ] || fail "no log files"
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
