cmake_minimum_required(VERSION 3.25)
# Checks a DLL's tables with objdump: its exported names are exactly EXPORTS (when given), and
# it imports nothing but Windows' own DLLs and the ones in OWN. A DLL that imports the GCC
# runtime (libstdc++, libgcc, winpthread) would not load on a machine without mingw.
#     cmake -DOBJDUMP=... -DDLL=... [-DEXPORTS=a;b] [-DOWN=x.dll;y.dll] -P CheckDll.cmake
execute_process(COMMAND "${OBJDUMP}" -p "${DLL}"
    OUTPUT_VARIABLE table
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "objdump cannot read ${DLL} (${status}): ${errors}")
endif()
string(REPLACE "\r" "" table "${table}")
string(REPLACE ";" "\\;" table "${table}")
string(REPLACE "\n" ";" lines "${table}")

set(exports)
set(imports)
set(inNames FALSE)
foreach(line IN LISTS lines)
    if(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
        set(inNames TRUE)
    elseif(inNames AND line MATCHES "^\t\\[ *[0-9]+\\] (.+)$")
        list(APPEND exports "${CMAKE_MATCH_1}")
    elseif(inNames)
        set(inNames FALSE)
    endif()
    if(line MATCHES "^\tDLL Name: (.+)$")
        list(APPEND imports "${CMAKE_MATCH_1}")
    endif()
endforeach()

set(failures)
if(DEFINED EXPORTS)
    list(SORT exports)
    set(expected ${EXPORTS})
    list(SORT expected)
    if(NOT exports STREQUAL expected)
        list(APPEND failures "exports [${exports}], expected exactly [${expected}]")
    endif()
endif()

# Windows' own DLLs that the framework and the module may use.
set(system kernel32.dll msvcrt.dll user32.dll advapi32.dll shell32.dll ole32.dll
    ws2_32.dll iphlpapi.dll bcrypt.dll ntdll.dll ucrtbase.dll)
string(TOLOWER "${OWN}" own)
foreach(name IN LISTS imports)
    string(TOLOWER "${name}" lower)
    if(NOT lower IN_LIST system AND NOT lower IN_LIST own AND NOT lower MATCHES "^api-ms-win-")
        list(APPEND failures "imports ${name}, which is neither Windows' own nor the framework's")
    endif()
endforeach()

if(failures)
    string(REPLACE ";" "\n  " text "${failures}")
    message(FATAL_ERROR "${DLL}:\n  ${text}")
endif()
message(STATUS "${DLL}: exports [${exports}], imports [${imports}]")
