# Sourced by the tests that drive the real zorbelin as a pupil does, under a
# virtual X server, and read its record with the sqlite3 shell. WORK is the
# test's own folder: the program's settings, data, journal and runtime go
# there, its class folder is $WORK/classe, and its pupil Léa Dupont.

export HOME=$WORK XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data \
    XDG_STATE_HOME=$WORK/state XDG_RUNTIME_DIR=$WORK/run
unset QT_QPA_PLATFORM
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME/ZORBELIN" "$WORK/classe"
printf '[eleve]\nnom=Léa Dupont\n' >"$XDG_CONFIG_HOME/ZORBELIN/zorbelin.conf"

# How many times await looks, 50 ms apart, before the test fails.
await_tries=${await_tries:-200}

fail() {
    ls -la "$WORK" "$WORK/classe" "$XDG_STATE_HOME/ZORBELIN" >&2 || true
    cat "$WORK/stderr" >&2 || true
    xdotool search --onlyvisible --name ZORBELIN getwindowname %@ >&2 || true
    echo "FAIL: $*" >&2
    exit 1
}

# Léa Dupont's record, once there is one.
record() {
    ls "$WORK"/classe/Léa-Dupont*.zorbelin 2>/dev/null | head -1
}

query() {
    sqlite3 -readonly -cmd '.timeout 5000' "$(record)" "$1"
}

# Waits until the query answers what is expected.
await() {
    local expected=$1 sql=$2 tries
    for ((tries = 0; tries < await_tries; tries++)); do
        [ -n "$(record)" ] && [ "$(query "$sql" 2>/dev/null || true)" = "$expected" ] && return 0
        sleep 0.05
    done
    fail "waited for $expected from $sql, found $(query "$sql" 2>&1 || true)"
}

window() {
    xdotool search --sync --onlyvisible --name "^$1\$" | head -1
}
