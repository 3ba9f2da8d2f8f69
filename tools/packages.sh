# Installs the Debian packages ZORBELIN is built and run with, when they are missing.
# Sourced by ./run and ./test.

ZORBELIN_PACKAGES=(
    g++ cmake ninja-build qt6-base-dev libsqlite3-dev
    fonts-comic-neue fonts-liberation2 qt6-translations-l10n
    xvfb xauth
)

# What ./test needs besides: the checkers of the .desktop file and the
# metainfo; Qt's private headers, through which the accessibility test turns
# on the events a screen reader listens to; pdftotext and pdffonts, to read
# the worksheets back; xdotool, to drive the real program as a pupil does
# until it is killed, sqlite3, to read its record afterwards, and strace, to
# make every fsync of the program slow, as on a network folder; unzip, to
# read the assignments' packages back, and xmllint (libxml2-utils), to check
# their manifests against the SCORM schema files; clang-format, to check that
# the sources are laid out as .clang-format says.
ZORBELIN_TEST_PACKAGES=(
    desktop-file-utils appstream qt6-base-private-dev poppler-utils
    xdotool sqlite3 strace unzip libxml2-utils clang-format
)

# What tools/fresh-debian.sh needs on the machine that runs it: the tool that
# makes a Debian root, an X server for the program inside it, and xwininfo to
# see its window.
ZORBELIN_FRESH_PACKAGES=(
    mmdebstrap xvfb x11-utils
)

# What ./test --asan and fuzz/run.sh need besides: clang and its libFuzzer and
# sanitizer runtimes, for the fuzz targets.
ZORBELIN_FUZZ_PACKAGES=(
    clang libclang-rt-14-dev
)

# What the browser edition needs besides (web/build.sh, ./run web, ./test):
# Emscripten, which compiles the logic to WebAssembly, and Chromium, which the
# browser tests drive headless. Node and npm run the page's bundler and the
# tests (ensure_web_packages).
ZORBELIN_WEB_PACKAGES=(
    emscripten chromium cmake ninja-build
)

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # Another install may be running: dpkg's lock is waited for by apt-get
    # itself, the package lists' lock (which it does not wait for) here.
    local wait=(-o DPkg::Lock::Timeout=300)
    local tries=60 errors
    until errors=$("${sudo[@]}" apt-get update -qq "${wait[@]}" 2>&1 >/dev/null); do
        if ! grep -q 'Could not get lock' <<<"$errors" || ((--tries == 0)); then
            echo "$errors" >&2
            return 1
        fi
        sleep 5
    done
    [ -z "$errors" ] || echo "$errors" >&2
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${wait[@]}" "${missing[@]}"
}

# The browser edition's packages, and Debian's node and npm where the machine
# has no node of its own: one from elsewhere (NodeSource's, say) serves as
# well, and Debian's npm could not be installed beside it.
ensure_web_packages() {
    ensure_packages "${ZORBELIN_WEB_PACKAGES[@]}"
    if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
        ensure_packages nodejs npm
    fi
}
