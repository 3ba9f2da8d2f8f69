# The logic's sources, relative to the repository's root, listed once: the
# desktop's zorbelin_logic and the browser edition (web/CMakeLists.txt)
# compile the same files, so a unit added to the logic reaches both.
set(ZORBELIN_LOGIC_SOURCES
    toolkit/draw.cpp
    toolkit/number_text.cpp
    toolkit/two_products.cpp
    accueil/training.cpp
    niv1/exercise.cpp
    niv2/exercise.cpp
    niv3/exercise.cpp
    niv4/exercise.cpp
    levels/catalogue.cpp
    help/explain.cpp
    reading/polynomial.cpp
    reading/parser.cpp
)
# The worksheets and the command's options: logic too, but the browser
# edition does not offer worksheets.
set(ZORBELIN_WORKSHEET_SOURCES
    fiche/worksheet.cpp
    fiche/command_line.cpp
)
