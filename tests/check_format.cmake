# Format check, run as a test with -DSOURCE_DIR=... -DCLANG_FORMAT=...: every
# C++ source of the project must read as clang-format writes it with the
# project's .clang-format. `make format` rewrites the files that differ.
cmake_minimum_required(VERSION 3.25)

set(folders lib engine definitions playerdata presentation online platform shell cli tools bench fuzz tests)
set(files "")
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE found LIST_DIRECTORIES false
         ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    list(APPEND files ${found})
endforeach()
list(LENGTH files count)
if(count EQUAL 0)
    message(FATAL_ERROR "no sources found under ${SOURCE_DIR}")
endif()

execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
                WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE result
                ERROR_VARIABLE report)
if(NOT result EQUAL 0)
    # One line per file is enough to find them; the full diff is `make format`.
    string(REGEX MATCHALL "[^\n]*: error: code should be clang-formatted[^\n]*" lines "${report}")
    set(names "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE ":[0-9]+:[0-9]+: error.*" "" name "${line}")
        list(APPEND names ${name})
    endforeach()
    list(REMOVE_DUPLICATES names)
    list(JOIN names "\n  " listed)
    message(FATAL_ERROR "files differ from .clang-format (run `make format`):\n  ${listed}")
endif()
message(STATUS "${count} files formatted")
