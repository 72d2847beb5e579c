# Runs COMMAND (a list) and compares what it prints with the file EXPECTED. On a difference it
# prints both and fails; set UPDATE to rewrite EXPECTED instead.
execute_process(COMMAND ${COMMAND}
    OUTPUT_VARIABLE actual
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the command failed (${status}):\n${errors}\n${actual}")
endif()
if(UPDATE)
    file(WRITE "${EXPECTED}" "${actual}")
    return()
endif()
file(READ "${EXPECTED}" expected)
if(NOT actual STREQUAL expected)
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/actual.out" "${actual}")
    message(FATAL_ERROR "the output differs from ${EXPECTED}\n"
        "--- expected\n${expected}\n--- actual (kept in ${CMAKE_CURRENT_BINARY_DIR}/actual.out)\n${actual}")
endif()
