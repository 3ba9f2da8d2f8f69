# The newest release the metainfo announces must be the version the package is
# built as: a version raised in CMakeLists.txt without a <release> entry would
# leave software centres showing the previous release's notes.
#   cmake -DMETAINFO=<file> -DVERSION=<project version> -P release_entry.cmake

file(READ "${METAINFO}" metainfo)
if(NOT metainfo MATCHES "<releases>[ \t\r\n]*<release version=\"([^\"]*)\"")
    message(FATAL_ERROR "${METAINFO}: no <release> entry")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR
            "${METAINFO}: newest release ${CMAKE_MATCH_1}, but the project is ${VERSION}")
endif()
