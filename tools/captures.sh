#!/usr/bin/env bash
# Makes the pictures of the windows shown in the README and the metainfo: the
# program's windows created offscreen, each played to an exercise in progress
# with known draws, then grabbed; "Mon bilan" and the first page of the class
# report, for a class made with known work; and a worksheet of known seed,
# its first page of statements and its first page of correction. Running it
# again gives the same pictures.
#   tools/captures.sh                 into docs/captures
#   tools/captures.sh --scale 2 DIR   at twice the size, into DIR, to look at
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_packages "${ZORBELIN_PACKAGES[@]}" poppler-utils

folder=docs/captures
scale=1
if [ "${1:-}" = "--scale" ]; then
    scale=$2
    export QT_SCALE_FACTOR="$2"
    folder="${3:?usage: tools/captures.sh --scale FACTOR FOLDER}"
fi

cmake --preset debug >/dev/null
cmake --build --preset debug --target zorbelin_captures zorbelin
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR=$(mktemp -d)
fi
sheet=$(mktemp -d)
trap 'rm -rf "$sheet"' EXIT
# The windows, "Mon bilan" of a class made with known work, and that class's
# report as a PDF.
QT_QPA_PLATFORM=offscreen build/debug/tests/zorbelin_captures "$folder" "$sheet/bilan.pdf"

# The worksheet, made as a teacher makes it, and two of its pages at a
# resolution that keeps every row legible in the README.
build/debug/zorbelin fiche --niveaux 1-9 --nombre 12 --graine 2026 \
    --titre "Factorisation, 3e B" --sortie "$sheet/fiche.pdf"
resolution=$(awk -v scale="$scale" 'BEGIN { printf "%d", 75 * scale }')
correction=$(pdftotext -raw "$sheet/fiche.pdf" - | awk 'BEGIN { RS = "\f" } /Corrigé : / { print NR; exit }')
page() {
    pdftoppm -png -r "$resolution" -f "$1" -l "$1" -singlefile "$sheet/fiche.pdf" "$folder/$2"
    echo "$folder/$2.png"
}
page 1 fiche-enonces
page "${correction:?no correction in the worksheet}" fiche-corrige
# The class report's first page, the chart of the class and its table, and
# the page of the class's kinds of mistake.
pdftoppm -png -r "$resolution" -f 1 -l 1 -singlefile "$sheet/bilan.pdf" "$folder/bilan-classe"
echo "$folder/bilan-classe.png"
pdftoppm -png -r "$resolution" -f 2 -l 2 -singlefile "$sheet/bilan.pdf" "$folder/bilan-classe-erreurs"
echo "$folder/bilan-classe-erreurs.png"
