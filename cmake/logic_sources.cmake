# The logic's sources, relative to the repository's root, listed once: the
# desktop's zorbelin_logic and the browser edition (web/CMakeLists.txt)
# compile the same files, so a unit added to the logic reaches both.
set(ZORBELIN_LOGIC_SOURCES
    toolkit/draw.cpp
    toolkit/number_text.cpp
    toolkit/two_products.cpp
    accueil/training.cpp
    accueil/screen_rules.cpp
    accueil/review.cpp
    niv1/exercise.cpp
    niv2/exercise.cpp
    niv3/exercise.cpp
    niv4/exercise.cpp
    levels/catalogue.cpp
    levels/exercise_events.cpp
    help/explain.cpp
    help/mistakes.cpp
    reading/polynomial.cpp
    reading/parser.cpp
    fiche/worksheet.cpp
    devoir/assignment.cpp
)
# What only a teacher's tools use: the SCORM package of an assignment, made by
# "zorbelin devoir" and by the browser edition's page for teachers, never by
# a pupil's page.
set(ZORBELIN_TEACHER_SOURCES
    devoir/package.cpp
)
# The options of the teachers' commands: logic too, but the browser edition
# has no command line.
set(ZORBELIN_WORKSHEET_SOURCES
    fiche/command_line.cpp
    devoir/command_line.cpp
)
