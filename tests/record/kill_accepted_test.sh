#!/usr/bin/env bash
# A pupil who sees "Bravo !" has their work kept, whatever comes next: the
# real zorbelin under a virtual X server, driven with xdotool as a pupil
# drives it, killed with kill -9 the moment the box of a solved exercise
# shows, round after round. Every exercise the pupil saw solved must be in
# the record, at once or once the next ZORBELIN has started and written what
# the killed one kept on this computer. With --slow-fsync every fsync of the
# program takes 150 ms more (strace), as on a slow network folder.
#   tests/record/kill_accepted_test.sh PROGRAM [ROUNDS] [--slow-fsync]
set -euo pipefail

program=$1
rounds=${2:-10}
slow=${3:-}

if [ "${4:-}" != --inside ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    exec env WORK="$work" xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$program" "$rounds" "${slow:-fast}" --inside
fi

await_tries=400
source "$(dirname "$0")/pupil_at_work.sh"

run=("$program" --classe "$WORK/classe")
if [ "$slow" = --slow-fsync ]; then
    run=(strace -f -qq -o /dev/null -e trace=fsync,fdatasync
        -e inject=fsync:delay_exit=150000 -e inject=fdatasync:delay_exit=150000 "${run[@]}")
fi

# The message box of the level window, once it shows.
box() {
    local found tries
    for ((tries = 0; tries < 2000; tries++)); do
        found=$(xdotool search --onlyvisible --name '^ZORBELIN$' 2>/dev/null | head -1 || true)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.005
    done
    fail "no message box"
}

gone() {
    local tries
    for ((tries = 0; tries < 200; tries++)); do
        xdotool search --onlyvisible --name '^ZORBELIN$' >/dev/null 2>&1 || return 0
        sleep 0.02
    done
}

# The program itself, under strace or not: strace killed would leave it running.
zorbelin_of() {
    if [ "$slow" = --slow-fsync ]; then
        pgrep -P "$1" | head -1
    else
        echo "$1"
    fi
}

solved="SELECT count(*) FROM exercise WHERE ending = 'solved'"
typedRight="SELECT count(*) FROM validation WHERE row = 1 AND message IS NULL AND shown = 0"

for ((round = 1; round <= rounds; round++)); do
    "${run[@]}" 2>>"$WORK/stderr" &
    pid=$!
    # "Niveau au choix", then "Lancer": the level box holds 1.
    home=$(window "ZORBELIN Accueil")
    xdotool mousemove --window "$home" 170 80 click 1
    sleep 0.2
    xdotool mousemove --window "$home" 436 112 click 1
    level=$(window "ZORBELIN Niveau 1")
    # The record has every exercise solved before, with what the killed
    # ZORBELIN kept on this computer written into it.
    await $((round - 1)) "$solved"
    # "Nouvelle consigne": the exercise is drawn, the first box has the focus.
    xdotool mousemove --window "$level" 260 76 click 1
    await "$round" "SELECT count(*) FROM exercise"

    # The first row refused twice, then shown by "Voir la ligne".
    for try in 1 2; do
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 5 "0"
        xdotool key Return
        refusal=$(box)
        xdotool windowfocus "$refusal" 2>/dev/null || true
        if [ "$try" = 2 ]; then
            xdotool key Tab space
        else
            xdotool key Return
        fi
        gone
    done
    # The row shown tells the answer of the second: 3, 2x, +, 3, 5 is 3(2x+5).
    await "$round" "SELECT count(*) FROM validation WHERE shown = 1"
    answer=$(query "SELECT json_extract(typed, '\$[0]') || '(' || json_extract(typed, '\$[1]')
                    || json_extract(typed, '\$[2]') || json_extract(typed, '\$[4]') || ')'
                    FROM validation WHERE shown = 1 ORDER BY id DESC LIMIT 1")
    xdotool type --delay 5 "$answer"
    xdotool key Return
    # "Bravo !": the pupil sees the exercise solved. The kill comes at once.
    box >/dev/null
    kill -9 "$(zorbelin_of "$pid")"
    wait "$pid" 2>/dev/null || true
    gone
done

# The next ZORBELIN takes up what the last one kept, and writes it.
"${run[@]}" 2>>"$WORK/stderr" &
pid=$!
await "$rounds" "$solved"
await "$rounds" "$typedRight"
kill -9 "$(zorbelin_of "$pid")"
wait "$pid" 2>/dev/null || true

[ "$(sqlite3 -cmd '.timeout 5000' "$(record)" 'PRAGMA quick_check')" = ok ] ||
    fail "the record does not pass quick_check"
echo "kill -9 at \"Bravo !\" ($slow), $rounds rounds: every exercise seen solved is in the record"
