#!/usr/bin/env bash
# Runs an unattended campaign of the sample world, headless, in a temporary user directory: it autosaves
# each month until SIGTERM; then a campaign starts from the newest autosave and saves itself, and another
# from that save. With bad-input as a fourth argument, each bad start is run instead: the game keeps
# running, logs why and ends with exit code 0 on SIGTERM.  unattended.sh GAME SAVECHECK CONTENT [bad-input]
set -uo pipefail
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
game=$1
savecheck=$2
content=$3
mode=${4:-}

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/user" "$work/home"
printf 'gui = {\n\tlanguage = l_english\n\thas_set_language = yes\n}\nautosave = "MONTHLY"\n' >"$work/user/settings.txt"
saves="$work/user/save games"

fail() {
  echo "FAILED: $*"
  echo "--- output"; cat "$work/out" 2>/dev/null
  for log in setup game error; do
    [ -f "$work/user/logs/$log.log" ] && { echo "--- $log.log (end)"; tail -n 40 "$work/user/logs/$log.log"; }
  done
  exit 1
}
# Starts the game in the background with the arguments after the common ones.
launch() {
  (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" "$game" -mount="$content" \
      -userdir="$work/user" -skiplauncher "$@") >"$work/out" 2>&1 &
  pid=$!
}
# Waits until the file holds the text (or exists, for an empty text); the game must keep running.
await() {
  for _ in $(seq 12000); do
    if [ -z "$2" ]; then [ -e "$1" ] && return 0; else grep -qs -F -e "$2" "$1" && return 0; fi
    kill -0 "$pid" 2>/dev/null || fail "the game ended before $1 held \"$2\""
    sleep 0.01
  done
  fail "$1 never held \"$2\""
}
# SIGTERM ends the game with exit code 0.
stop() {
  kill -TERM "$pid"
  wait "$pid"; local status=$?
  pid=
  [ "$status" -eq 0 ] || fail "exit code $status after SIGTERM"
}
# A header value of a text save: the text after key= on its first line of that key, unquoted.
header() {
  grep -m1 -a "^	$2=" "$1" | sed -e "s/^	$2=//" -e 's/"//g' | tr -d '\r'
}
# The months since year 0 of a date Y.M.D.
months() {
  local year month
  IFS=. read -r year month _ <<<"$1"
  echo $((year * 12 + month))
}

# Waits until one of the log files holds the text.
await_log() {
  local texts=()
  for text in "$@"; do texts+=(-e "$text"); done
  for _ in $(seq 12000); do
    grep -qs -F "${texts[@]}" "$work"/user/logs/*.log && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game ended before a log held \"$1\""
    sleep 0.01
  done
  fail "no log held \"$*\""
}

if [ "$mode" = bad-input ]; then
  # An unknown console line is answered and the campaign runs on.
  launch -start_date=1000.1.1.k_varrow -overnight "-igc=no_such_command"
  await "$work/user/logs/game.log" "IGC Command[4]: no_such_command"
  await "$saves/oldautosave.vlm" ""
  stop
  grep -A1 -F "IGC Command[4]: no_such_command" "$work/user/logs/game.log" | grep -q "Unknown command" ||
    fail "no answer to the unknown line"
  # Dates before and after the bookmarks' range are moved into it.
  for date in 900.1.1 1300.1.1; do
    rm -rf "$work/user/logs" "$saves"
    launch -start_date=$date.k_varrow -overnight
    await_log "The start date $date lies outside"
    await "$work/user/logs/setup.log" "[[ Launching SINGLEPLAYER-game ]]"
    stop
  done
  # An unknown title, or a date that is none, leaves the front end waiting.
  for start in 1000.1.1.k_nowhere 1000.x.1.k_varrow; do
    rm -rf "$work/user/logs"
    launch -start_date=$start -overnight
    case $start in *nowhere) await_log "No title \"k_nowhere\" to start with" ;; *) await_log "Refused the start date" ;; esac
    stop
    grep -q -F "[[ Launching" "$work/user/logs/setup.log" && fail "a game launched from $start"
  done
  # A missing and a corrupt start save start nothing, and the autosave keeps its bytes.
  mkdir -p "$saves"
  printf 'VLMtxt\n\tversion="3.3.5.1"\n\tdate="1000.1.1"\ncharacter={{{\n' >"$saves/autosave.vlm"
  before=$(md5sum <"$saves/autosave.vlm")
  for save in nothing_here.vlm autosave.vlm; do
    rm -rf "$work/user/logs"
    launch -start_save=$save
    await_log "CONTINUE_FAILED_TITLE" "Failed to load save file "
    echo "$save: $(grep -h -o -F -e CONTINUE_FAILED_TITLE -e "Failed to load save file " "$work"/user/logs/*.log | head -1)" >&2
    stop
    grep -q -F "[[ Launching" "$work/user/logs/setup.log" && fail "a game launched from $save"
  done
  [ "$(md5sum <"$saves/autosave.vlm")" = "$before" ] || fail "the autosave changed"
  exit 0
fi

# The unattended campaign: the lobby launches it, the command line's lines run with their answers, and it
# autosaves each month until SIGTERM.
launch -start_date=1000.1.1.k_varrow -overnight
await "$saves/oldautosave.vlm" ""
await "$work/user/logs/game.log" "Toggled paused state to false"
stop
grep -q "Sending command!" "$work/user/logs/setup.log" || fail "no command sent from the lobby"
grep -q "\[\[ Launching SINGLEPLAYER-game \]\]" "$work/user/logs/setup.log" || fail "no launch block"
grep -q "	Start-date: 1000.1.1" "$work/user/logs/setup.log" || fail "no start date in the launch block"
grep -q "	Country: " "$work/user/logs/setup.log" || fail "no country in the launch block"
for line in "IGC Command[0]: observe" "IGC Command[1]: debug_important_assert" "Unknown command" \
            "IGC Command[2]: game_speed 5" "Set gamespeed to 5" "IGC Command[3]: game_paused false"; do
  grep -q -F "$line" "$work/user/logs/game.log" || fail "game.log lacks \"$line\""
done
newest="$saves/autosave.vlm"
older="$saves/oldautosave.vlm"
for save in "$newest" "$older"; do
  [ "$(header "$save" version)" = "3.3.5.1" ] || fail "$save: version $(header "$save" version)"
  date=$(header "$save" date)
  [ "${date##*.}" = "1" ] || fail "$save: date $date is not the first of a month"
  [ "$(header "$save" player)" = "0" ] || [ -z "$(header "$save" player)" ] || fail "$save: a player in an unattended game"
done
[ $(($(months "$(header "$newest" date)") - $(months "$(header "$older" date)"))) -eq 1 ] ||
  fail "not one month between $(header "$older" date) and $(header "$newest" date)"
"$savecheck" "$newest" "$older" >"$work/out" || fail "an autosave's checksum does not hold"

# A campaign from the newest autosave saves itself as b, and one from b as c: both are the same world.
launch -start_save=autosave.vlm "-igc=save_without_ironman b"
await "$saves/b.vlm" ""
await "$work/user/logs/game.log" "The game has been saved"
stop
launch -start_save=b.vlm "-igc=save_without_ironman c"
await "$saves/c.vlm" ""
await "$work/user/logs/game.log" "The game has been saved"
stop
"$savecheck" "$saves/b.vlm" "$saves/c.vlm" >"$work/out" || fail "a save's checksum does not hold"
[ "$(header "$saves/b.vlm" checksum)" = "$(header "$saves/c.vlm" checksum)" ] || {
  diff "$saves/b.vlm" "$saves/c.vlm" >"$work/out"; fail "b and c differ"; }
# The autosave and b differ by the load's repairs alone.
diff <(tr -d '\r' <"$newest" | grep -v -e '^checksum=' -e '^	generated_societies=yes$' -e '^	generated_artifacts=yes$') \
     <(tr -d '\r' <"$saves/b.vlm" | grep -v -e '^checksum=' -e '^	generated_societies=yes$' -e '^	generated_artifacts=yes$') \
     >"$work/out" || { cp "$newest" /tmp/ua-auto.vlm; cp "$saves/b.vlm" /tmp/ua-b.vlm; fail "the autosave and b differ beyond the load's repairs"; }
exit 0
