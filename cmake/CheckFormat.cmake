# Fails when the project's .clang-format would change a tracked C++ file, naming each such file.
# Run as: cmake -DSOURCE_DIR=<tree> -DCLANG_FORMAT=<program> -P CheckFormat.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND git ls-files -- *.cpp *.h WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE tracked RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot list the tracked files of ${SOURCE_DIR} (git ls-files failed)")
endif()
string(REPLACE "\n" ";" files "${tracked}")
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files} WORKING_DIRECTORY ${SOURCE_DIR}
                ERROR_VARIABLE report RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    string(REGEX MATCHALL "[^\n]+: error: code should be clang-formatted" unformatted "${report}")
    list(TRANSFORM unformatted REPLACE ":[0-9]+:[0-9]+: error: .*" "")
    list(REMOVE_DUPLICATES unformatted)
    string(REPLACE ";" "\n  " unformatted "${unformatted}")
    message(FATAL_ERROR "clang-format would change these files (run clang-format -i on them):\n  ${unformatted}\n${report}")
endif()
