# The Debian package: what the install() rules put under /usr (the program, its
# .desktop file, its metainfo, its icon, and the browser edition's page for
# "zorbelin devoir" when web/build.sh has built it), nothing else. Built by the
# "package" workflow preset, whose build tree has no tests (see README.md).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorbelin)
set(CPACK_PACKAGE_VENDOR ZORBELIN)
set(CPACK_PACKAGE_CONTACT "ZORBELIN <contact@zorbelin.fr>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "entraînement à la factorisation d'expressions littérales")
# Debian shows these lines as they are written: keep them under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "ZORBELIN entraîne les élèves à factoriser des expressions littérales par
un facteur commun, sur neuf niveaux : de 6x+15 = 3(2x+5) jusqu'à 25-(3x+2)².
L'élève écrit chaque ligne intermédiaire et la fait valider ; le programme
signale la première erreur de la ligne, ou ouvre la suivante.

Trois modes d'entraînement : niveau au choix, niveaux aléatoires, niveaux
croissants. L'interface est en français.

ZORBELIN trains pupils to factorise literal expressions by a common factor,
row by row, over nine levels. Its interface is in French.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://zorbelin.fr)

# What the program opens at run time rather than links: the xcb platform
# plugin, the two faces it draws its text with, Qt's own French strings
# (qtbase_fr) for the standard dialogs, and SQLite's library, which it loads
# once the home window shows (app/sqlite_on_demand.cpp).
set(zorbelin_runtime_depends
    "qt6-qpa-plugins, fonts-comic-neue, fonts-liberation2, qt6-translations-l10n, libsqlite3-0")

# The libraries it links are worked out by dpkg-shlibdeps (package dpkg-dev),
# with the versions they need; without it, they are named here.
find_program(ZORBELIN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZORBELIN_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${zorbelin_runtime_depends}")
else()
    message(STATUS "dpkg-shlibdeps not found (package dpkg-dev): "
                   "the Debian package names the Qt libraries without versions")
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libc6, libstdc++6, libgcc-s1, libqt6core6, libqt6gui6, libqt6widgets6, \
${zorbelin_runtime_depends}")
endif()

include(CPack)
