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
# the worksheets back.
ZORBELIN_TEST_PACKAGES=(
    desktop-file-utils appstream qt6-base-private-dev poppler-utils
)

# What ./test --asan and fuzz/run.sh need besides: clang and its libFuzzer and
# sanitizer runtimes, for the fuzz targets.
ZORBELIN_FUZZ_PACKAGES=(
    clang libclang-rt-14-dev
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
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
