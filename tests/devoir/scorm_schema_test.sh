#!/usr/bin/env bash
# The packages "zorbelin devoir" writes, with the browser edition's page as
# web/build.sh builds it: each one sound to unzip, its manifest valid against
# the SCORM 1.2 schema files (ADL's, which import IMS content packaging's) as
# xmllint reads them, and its page the built one with the assignment written
# in. A manifest spoilt on purpose must fail, so that a pass means something.
#   tests/devoir/scorm_schema_test.sh PROGRAM SCHEMA_FOLDER BUILT_PAGE INSTALLED_PAGE
set -euo pipefail
# A "&" in a replacement below is the text's own, not what was matched.
shopt -u patsub_replacement 2>/dev/null || true

program=$1
schema=$2/adlcp_rootv1p2.xsd
built_page=$3
installed_page=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for file in "$schema" "$built_page"; do
    if [ ! -f "$file" ]; then
        echo "FAIL: $file is missing: web/build.sh makes it"
        exit 1
    fi
done
mark='<meta name="zorbelin-devoir" content="">'

# validate FILE: xmllint's verdict on the manifest against the schema. The
# schema files themselves draw a namespace remark from xmllint on every run;
# only the verdict counts.
validate() {
    xmllint --noout --schema "$schema" "$1" >"$work/xmllint.log" 2>&1
}

# package NAME PAGE ARGUMENTS...: runs the command with PAGE as its page ("" for
# the places it looks in by itself), then checks what it wrote.
package() {
    local name=$1 page=$2
    shift 2
    local zip=$work/$name.zip out before=$failures
    local environment=(-u ZORBELIN_PAGE)
    [ -z "$page" ] || environment=(ZORBELIN_PAGE="$page")
    if ! out=$(env "${environment[@]}" "$program" devoir "$@" --sortie "$zip" 2>&1); then
        fail "$name: zorbelin devoir failed: $out"
        return
    fi
    if ! unzip -tq "$zip" >/dev/null; then
        fail "$name: unzip -t finds the package unsound"
        return
    fi
    local names
    names=$(unzip -Z1 "$zip" | tr '\n' ' ')
    [ "$names" = "imsmanifest.xml index.html " ] || fail "$name: the package holds $names"

    unzip -p "$zip" imsmanifest.xml >"$work/$name.xml"
    validate "$work/$name.xml" || fail "$name: the manifest is not valid: $(cat "$work/xmllint.log")"

    # The page is the built one, its mark holding the link's query.
    local query=${out#*Lien pour le navigateur : index.html\?}
    local filled="<meta name=\"zorbelin-devoir\" content=\"${query//&/&amp;}\">"
    local expected
    expected=$(<"$built_page")
    expected=${expected/"$mark"/"$filled"}
    [ "$(unzip -p "$zip" index.html)" = "$expected" ] ||
        fail "$name: the page is not the built one with $filled"
    [ "$failures" -ne "$before" ] || echo "ok: $name"
}

page=$built_page
package "odd title and a pass mark" "$page" --niveaux 2-6 --graine 7 --seuil 70 \
    --titre "L'été & <3e B> \"ok\" — 数学 Ωμέγα 🧮"
package "no pass mark" "$page" --niveaux 1,4,9 --nombre 9 --graine 1 --titre "Révisions"
package "the most exercises, pass mark 100" "$page" --niveaux 1-9 --nombre 60 --graine 4294967295 \
    --seuil 100 --titre "$(printf 'é%.0s' {1..80})"
package "no title, pass mark 0" "$page" --niveaux 5 --nombre 1 --graine 0 --titre "" --seuil 0
package "title of markup alone" "$page" --graine 3 --titre "<>&\"'"

# Where the program looks by itself: the installed page first, which would
# stand in for the built one on a machine with the package installed.
if [ -e "$installed_page" ]; then
    echo "skipped the built page found by itself: $installed_page is installed"
else
    package "the built page found by itself" "" --niveaux 3 --nombre 4 --graine 11 --seuil 50
fi

# The check bites: a SCO type ADL's schema does not know, an ADL element the
# schema does not declare, and an item without its identifier.
spoilt=$work/odd\ title\ and\ a\ pass\ mark.xml
for change in 's/adlcp:scormtype="sco"/adlcp:scormtype="foo"/' \
    's/adlcp:masteryscore>/adlcp:masteryscores>/g' \
    's/<item identifier="[^"]*"/<item/'; do
    sed "$change" "$spoilt" >"$work/spoilt.xml"
    if cmp -s "$spoilt" "$work/spoilt.xml"; then
        fail "the change $change found nothing to change"
    elif validate "$work/spoilt.xml"; then
        fail "a manifest spoilt by $change passes the schema"
    else
        echo "ok: spoilt by $change, refused"
    fi
done

[ "$failures" -eq 0 ]
