# The project's own C++ sources, each as .clang-format lays it out: clang-format
# names every line it would change, then the files to run `clang-format -i` on.
#   cmake -DSOURCE_DIR=<the project> -DCLANG_FORMAT=<clang-format> -P format_check.cmake
# The build trees (build/) and the browser edition's npm packages hold sources
# that are not the project's; looking into them would also take longer than
# the check itself.

file(GLOB tops LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
list(REMOVE_ITEM tops build .git)
set(sources)
foreach(top IN LISTS tops)
    if(IS_DIRECTORY "${SOURCE_DIR}/${top}")
        file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}"
             "${SOURCE_DIR}/${top}/*.cpp" "${SOURCE_DIR}/${top}/*.h")
        list(APPEND sources ${found})
    elseif(top MATCHES "\\.(cpp|h)$")
        list(APPEND sources ${top})
    endif()
endforeach()
list(FILTER sources EXCLUDE REGEX "^web/node_modules/")
list(SORT sources)
if(NOT sources)
    message(FATAL_ERROR "No C++ source found under ${SOURCE_DIR}")
endif()

execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${sources}
                WORKING_DIRECTORY "${SOURCE_DIR}"
                RESULT_VARIABLE result
                ERROR_VARIABLE remarks)
if(result EQUAL 0)
    list(LENGTH sources count)
    message(STATUS "${count} files as .clang-format lays them out")
    return()
endif()
message("${remarks}")
string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: (error|warning):" places "${remarks}")
set(unformatted)
foreach(place IN LISTS places)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: (error|warning):$" "" file "${place}")
    list(APPEND unformatted "${file}")
endforeach()
list(REMOVE_DUPLICATES unformatted)
list(JOIN unformatted " " unformatted)
message(FATAL_ERROR "Not as .clang-format lays them out; from ${SOURCE_DIR}:\n"
                    "    clang-format -i ${unformatted}")
