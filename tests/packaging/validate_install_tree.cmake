# Installs the build tree into a folder of its own, laid out as the Debian
# package lays it under /usr, and has appstreamcli check that tree as a whole:
# beyond each file alone, the metainfo must find the .desktop file it launches
# under the name the install rules give it.
#   cmake -DBUILD_DIR=<build tree> -DTREE=<folder> -DAPPSTREAMCLI=<program> -P validate_install_tree.cmake

file(REMOVE_RECURSE "${TREE}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${TREE}/usr"
                OUTPUT_QUIET RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install ${BUILD_DIR} failed")
endif()
execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --no-net "${TREE}"
                RESULT_VARIABLE validated)
if(NOT validated EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate-tree failed on ${TREE}")
endif()
