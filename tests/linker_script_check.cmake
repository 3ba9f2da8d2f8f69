# Every object the start-up linker script places first is in its archive: the
# script names object files, and one renamed in the tree but not in the
# script would only lose its place, silently.
#   cmake -DSCRIPT=<app/home_window_first.ld> -DAR=<ar> -DARCHIVES=<a.a;b.a…> -P linker_script_check.cmake

cmake_minimum_required(VERSION 3.25)

file(READ "${SCRIPT}" script)
string(REGEX MATCHALL "\\*lib[A-Za-z0-9_]+\\.a:[A-Za-z0-9_.]+\\.o\\(" named "${script}")
if(NOT named)
    message(FATAL_ERROR "${SCRIPT} names no object file: the check reads it wrongly")
endif()

set(members_of)
foreach(archive IN LISTS ARCHIVES)
    get_filename_component(name "${archive}" NAME)
    execute_process(COMMAND "${AR}" t "${archive}" OUTPUT_VARIABLE members RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${AR} could not list ${archive}")
    endif()
    string(REPLACE "\n" ";" "members_${name}" "${members}")
endforeach()

set(missing)
foreach(entry IN LISTS named)
    string(REGEX REPLACE "^\\*([^:]+):(.+)\\($" "\\1" archive "${entry}")
    string(REGEX REPLACE "^\\*([^:]+):(.+)\\($" "\\2" object "${entry}")
    if(NOT DEFINED "members_${archive}")
        list(APPEND missing "${archive} (no such library is built)")
        continue()
    endif()
    set(members "${members_${archive}}")
    if(NOT object IN_LIST members)
        list(APPEND missing "${archive}:${object}")
    endif()
endforeach()
if(missing)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "${SCRIPT} names objects the build does not have:\n  ${missing}")
endif()
list(LENGTH named count)
message(STATUS "${count} objects named, each in its archive")
