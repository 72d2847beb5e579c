# Runs COMMAND (a list) and compares what it prints with the file EXPECTED. On a difference it
# prints both, keeps the output in ACTUAL and fails; set UPDATE to rewrite EXPECTED instead.
# The golden files name modules as Linux does ("demo_plugin.so"); MODULE_SUFFIX gives the
# ending of this build's modules.
execute_process(COMMAND ${COMMAND}
    OUTPUT_VARIABLE actual
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the command failed (${status}):\n${errors}\n${actual}")
endif()
# Windows programs end their lines with CR LF.
string(REPLACE "\r\n" "\n" actual "${actual}")
if(UPDATE)
    file(WRITE "${EXPECTED}" "${actual}")
    return()
endif()
if(NOT ACTUAL)
    set(ACTUAL "${CMAKE_CURRENT_BINARY_DIR}/actual.out")
endif()
file(READ "${EXPECTED}" expected)
if(MODULE_SUFFIX AND NOT MODULE_SUFFIX STREQUAL ".so")
    string(REGEX REPLACE "(> load \"[^\"\n]*)\\.so\"" "\\1${MODULE_SUFFIX}\"" expected "${expected}")
endif()
if(NOT actual STREQUAL expected)
    file(WRITE "${ACTUAL}" "${actual}")
    message(FATAL_ERROR "the output differs from ${EXPECTED}\n"
        "--- expected\n${expected}\n--- actual (kept in ${ACTUAL})\n${actual}")
endif()
