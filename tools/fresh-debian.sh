#!/usr/bin/env bash
# ZORBELIN as a new user meets it: a clean clone on a fresh Debian 12. Makes a
# minimal Debian 12 root with mmdebstrap, from the mirror this machine uses,
# and clones the repository into it; inside it (chroot, as root), `./run`
# must show the home window on an X server started here, then `./test` must
# pass. Prints how long each took. Everything it made goes when it ends, as
# it ends.
#   tools/fresh-debian.sh [COMMIT]   (HEAD when not given)
# Needs root (chroot and mounts); about 1 GB free in ${TMPDIR:-/var/tmp} per
# run's folder, 4 GB with the build of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh

Title="ZORBELIN Accueil"
# The first ./run installs packages and builds the program; the first ./test
# builds and runs every suite. Both get far more than they take on a 2-core
# machine, so that only a fault ends them.
RunTimeout=${ZORBELIN_FRESH_RUN_TIMEOUT:-2400}

work=
xvfb=
step_pid=

say() { echo "fresh-debian: $*"; }
fail() {
    say "FAILED: $*" >&2
    exit 1
}

# The mounts still in place under the root, deepest first.
mounts_under() {
    awk -v root="$1" '$5 == root || index($5, root "/") == 1 { print $5 }' /proc/self/mountinfo |
        sort -r
}

# Stops a process started here, with its process group when it leads one.
stop() {
    local pid=$1 signal
    for signal in TERM KILL; do
        kill -0 "$pid" 2>/dev/null || break
        kill -"$signal" -- "-$pid" 2>/dev/null || kill -"$signal" "$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    done
    wait "$pid" 2>/dev/null || true
}

# Runs a step in a session of its own, its lines prefixed, and waits for it:
# a signal to this script then stops it at once, with all it started.
#   in_session PREFIX COMMAND...
in_session() {
    local prefix=$1
    shift
    setsid "$@" > >(sed -u "s/^/$prefix | /") 2>&1 &
    step_pid=$!
}
finish_step() {
    local status=0
    wait "$step_pid" || status=$?
    step_pid=
    return "$status"
}

# Unmounts before it removes: a bind mount still in place would take rm into
# this machine's /dev or X sockets. What cannot be unmounted is left, and said.
cleanup() {
    local status=$?
    trap - EXIT INT TERM
    case $status in
        130 | 143) say "interrupted: stopping, unmounting and removing what was made" >&2 ;;
    esac
    [ -z "$step_pid" ] || stop "$step_pid"
    [ -z "$xvfb" ] || stop "$xvfb"
    if [ -n "$work" ] && [ -d "$work" ]; then
        local root=$work/root target
        for target in $(mounts_under "$root"); do
            umount "$target" 2>/dev/null || umount -R "$target" 2>/dev/null ||
                umount -l "$target" || true
        done
        if [ -n "$(mounts_under "$root")" ]; then
            say "still mounted, so left in place: $(mounts_under "$root" | tr '\n' ' ')" >&2
            status=1
        else
            rm -rf --one-file-system "$work"
        fi
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

[ "$(id -u)" -eq 0 ] || fail "needs root, for chroot and mounts"
ensure_packages "${ZORBELIN_FRESH_PACKAGES[@]}"

# The Debian lines of this machine's sources (one-line or deb822), so that the
# root is made from the same mirror; other vendors' lines are left out.
debian_sources() {
    local files=()
    [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
    local file
    for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && files+=("$file")
    done
    [ ${#files[@]} -gt 0 ] || return 0
    awk '
        function keep(uri, suite, components) {
            if (suite ~ /^bookworm(-updates|-security|-backports)?$/)
                print "deb " uri " " suite " " components
        }
        function flush(    u, s, nu, ns, uris, suites) {
            if (types ~ /(^| )deb( |$)/ && enabled != "no") {
                nu = split(stanzaUris, uris, " ")
                ns = split(stanzaSuites, suites, " ")
                for (u = 1; u <= nu; u++)
                    for (s = 1; s <= ns; s++) keep(uris[u], suites[s], stanzaComponents)
            }
            types = stanzaUris = stanzaSuites = stanzaComponents = enabled = ""
        }
        FNR == 1 { flush(); deb822 = FILENAME ~ /\.sources$/ }
        /^[ \t]*#/ { next }
        !deb822 && $1 == "deb" {
            i = 2
            if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
            uri = $i; suite = $(i + 1); components = ""
            for (j = i + 2; j <= NF; j++) components = components (components ? " " : "") $j
            keep(uri, suite, components)
            next
        }
        deb822 && /^[ \t]*$/ { flush(); next }
        deb822 {
            field = tolower($1); sub(/:$/, "", field)
            value = $0; sub(/^[^:]*:[ \t]*/, "", value)
            if (field == "types") types = value
            else if (field == "uris") stanzaUris = value
            else if (field == "suites") stanzaSuites = value
            else if (field == "components") stanzaComponents = value
            else if (field == "enabled") enabled = tolower(value)
        }
        END { flush() }
    ' "${files[@]}"
}

# The settings with which this machine reaches its mirror (proxies, the
# validity of the Release files), for the root's apt as well.
mirror_options() {
    apt-config dump |
        grep -E '^Acquire::(Check-Valid-Until|Check-Date|https?::Proxy|https?::Proxy::[^ ]+) ' || true
}

commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
mapfile -t sources < <(debian_sources)
[ ${#sources[@]} -gt 0 ] || fail "no Debian 12 (bookworm) line in this machine's apt sources"
mapfile -t options < <(mirror_options)
aptopts=()
for option in "${options[@]}"; do
    aptopts+=("--aptopt=$option")
done
# The certificate authorities this machine's administrator added (those of a
# school's or a company's proxy that inspects TLS): a new user's machine on
# the same network has them too, and npm reaches its registry only with them.
mapfile -t local_authorities < <(find /usr/local/share/ca-certificates -name '*.crt' 2>/dev/null)
includes=()
if printf '%s\n' "${sources[@]}" | grep -q ' https://' || ((${#local_authorities[@]})); then
    includes=(--include=ca-certificates)
fi

work=$(mktemp -d "${TMPDIR:-/var/tmp}/zorbelin-fresh.XXXXXX")
root=$work/root
started=$(date +%s)

say "commit $(git log -1 --format='%h %s' "$commit")"
say "making a Debian 12 root (mmdebstrap --variant=apt) in $root from:"
printf '    %s\n' "${sources[@]}"
step=$(date +%s)
in_session mmdebstrap mmdebstrap --quiet --mode=root --variant=apt "${aptopts[@]}" "${includes[@]}" \
    bookworm "$root" "${sources[@]}"
finish_step || fail "mmdebstrap could not make the root"
if ((${#local_authorities[@]})); then
    cp "${local_authorities[@]}" "$root/usr/local/share/ca-certificates/"
    chroot "$root" update-ca-certificates >/dev/null ||
        fail "the root could not take this machine's certificate authorities"
    say "the certificate authorities added to this machine: ${local_authorities[*]##*/}"
fi
made_in=$(($(date +%s) - step))
say "root made in ${made_in} s"

# A clean clone of the repository, as a new user has it: no build folder.
clone=/root/zorbelin
git clone --quiet --no-hardlinks --no-checkout "$(git rev-parse --show-toplevel)" "$root$clone"
git -C "$root$clone" checkout --quiet --detach "$commit"

# What a program and its build need from the kernel, and the X server's socket.
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
if mountpoint -q /dev/shm; then
    mount --bind /dev/shm "$root/dev/shm"
fi
mkdir -p /tmp/.X11-unix "$root/tmp/.X11-unix"
chmod 1777 /tmp/.X11-unix
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"

# An X server outside the root, on a display of its choosing.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
done
display=:$(tr -d '\n' <"$work/display")
[ "$display" != : ] || fail "Xvfb gave no display"
say "X server on $display"

# A command inside the root, as a user at a terminal of their own: root's
# home, a UTF-8 locale, and the display outside.
inside=(chroot "$root" /usr/bin/env -i HOME=/root
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
        LANG=C.UTF-8 TERM=dumb DISPLAY="$display" /bin/bash -c)

mapped() {
    local id
    id=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null |
        awk -v title="\"$Title\"" 'index($0, title) { print $1; exit }')
    [ -n "$id" ] && DISPLAY=$display xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'
}

say "./run, until a window \"$Title\" is mapped"
step=$(date +%s)
in_session run "${inside[@]}" "cd $clone && exec ./run"
until mapped; do
    if ! kill -0 "$step_pid" 2>/dev/null; then
        finish_step && status=0 || status=$?
        fail "./run ended (status $status) before a window \"$Title\" was mapped"
    fi
    (($(date +%s) - step < RunTimeout)) || fail "no window \"$Title\" after ${RunTimeout} s"
    sleep 1
done
run_in=$(($(date +%s) - step))
say "\"$Title\" mapped ${run_in} s after ./run started; stopping the program"
stop "$step_pid"
step_pid=

# Before ./test installs what the tests need, their configuration either works
# or names the package to install, in place of a generate error.
say "the tests configured with only what ./run installed"
if "${inside[@]}" "cd $clone && cmake -S . -B /tmp/tests-configure -G Ninja" \
    >"$work/configure.log" 2>&1; then
    say "they configure"
elif grep -q 'apt-get install [a-z0-9.+-]' "$work/configure.log" &&
    ! grep -q 'Generate step failed' "$work/configure.log"; then
    say "they name what is missing: $(grep -m1 'apt-get install' "$work/configure.log" | sed 's/^ *//')"
else
    sed 's/^/configure | /' "$work/configure.log"
    fail "the tests' configuration failed without naming a package"
fi

say "./test"
step=$(date +%s)
in_session test "${inside[@]}" "cd $clone && ./test"
finish_step || fail "./test failed inside the fresh root"
test_in=$(($(date +%s) - step))

say "passed: commit $(git rev-parse --short "$commit") on a fresh Debian 12"
say "root made with mmdebstrap:                ${made_in} s"
say "first ./run, until \"$Title\" mapped: ${run_in} s"
say "first ./test:                             ${test_in} s"
say "in all, with the clean-up to come:        $(($(date +%s) - started)) s"
