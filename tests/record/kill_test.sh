#!/usr/bin/env bash
# A pupil's lesson cut by kill -9: the real zorbelin under a virtual X server,
# driven with xdotool as a pupil drives it (mouse and keyboard), killed in the
# middle of a "Valider". Every row that was written before the kill must be
# in the record, whole and in order, the record must pass SQLite's check, and
# the next ZORBELIN must take it up as it is.
#   tests/record/kill_test.sh PROGRAM
set -euo pipefail

program=$1
rows=6

if [ "${2:-}" != --inside ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    exec env WORK="$work" xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$program" --inside
fi

source "$(dirname "$0")/pupil_at_work.sh"

"$program" --classe "$WORK/classe" 2>"$WORK/stderr" &
pid=$!

# "Niveau au choix", then "Lancer": the level box holds 1.
home=$(window "ZORBELIN Accueil")
xdotool mousemove --window "$home" 170 80 click 1
sleep 0.2
xdotool mousemove --window "$home" 436 112 click 1
level=$(window "ZORBELIN Niveau 1")
# "Nouvelle consigne": the exercise is drawn, the first box has the focus.
xdotool mousemove --window "$level" 260 76 click 1
await 1 "SELECT count(*) FROM exercise"

for ((row = 1; row <= rows; row++)); do
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 5 "essai $row"
    xdotool key Return
    # The message box of the refusal: the "Valider" has happened.
    box=$(window "ZORBELIN")
    await "$row" "SELECT count(*) FROM validation"
    xdotool windowfocus "$box" 2>/dev/null || true
    xdotool key Return
    for ((tries = 0; tries < 100; tries++)); do
        xdotool search --onlyvisible --name '^ZORBELIN$' >/dev/null || break
        sleep 0.05
    done
done

# One more "Valider", and the kill while it is on its way.
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 5 "essai $((rows + 1))"
xdotool key Return
kill -9 "$pid"
wait "$pid" 2>/dev/null || true

# The kill may cut a transaction: its journal stays beside the record, and the
# first connection that may write plays it back, as the next ZORBELIN would. A
# read-only one cannot, so this check opens the record for writing.
[ "$(sqlite3 -cmd '.timeout 5000' "$(record)" 'PRAGMA quick_check')" = ok ] ||
    fail "the record does not pass quick_check"
written=$(query "SELECT count(*) FROM validation")
[ "$written" -ge "$rows" ] || fail "$written rows written, $rows before the kill"
expected=$(for ((row = 1; row <= written; row++)); do echo "essai $row"; done)
found=$(query "SELECT json_extract(typed, '\$[0]') FROM validation ORDER BY id")
[ "$found" = "$expected" ] || fail "rows kept: $found"
[ "$(query "SELECT count(*) FROM validation WHERE message IS NULL")" = 0 ] ||
    fail "a refused row is written as accepted"

# The next ZORBELIN opens the record as it is: no file moved aside, a second sitting.
QT_QPA_PLATFORM=offscreen timeout 5 "$program" --classe "$WORK/classe" 2>>"$WORK/stderr" &
await 2 "SELECT count(*) FROM sitting"
wait || true
[ "$(ls "$WORK/classe")" = "$(basename "$(record)")" ] || fail "the class folder holds $(ls "$WORK/classe")"
echo "kill -9 after $rows rows: $written rows kept, the record whole"
