# pugixml is compiled into the framework from its source on every build, header-only, so that
# its small accessors inline into the readers that call them and the sanitizer and fuzz builds
# instrument it like our own code. The source is Debian's source package, unpacked into the
# build folder at configure time and never committed. A packager may link the system's shared
# library instead (EFFECT_SYSTEM_PUGIXML).
option(EFFECT_SYSTEM_PUGIXML "Link the system's shared pugixml instead of compiling its source" OFF)
set(EFFECT_PUGIXML_SOURCE_DIR "" CACHE PATH
    "An unpacked pugixml source (with src/pugixml.hpp); empty fetches it into the build folder")

if(EFFECT_SYSTEM_PUGIXML)
    find_package(pugixml 1.13 CONFIG REQUIRED)
    return()
endif()

set(pugixml_dir "${EFFECT_PUGIXML_SOURCE_DIR}")
if(NOT pugixml_dir)
    set(fetched "${CMAKE_BINARY_DIR}/_sources")
    file(GLOB pugixml_found "${fetched}/pugixml-*/src/pugixml.hpp")
    if(NOT pugixml_found)
        message(STATUS "Fetching Debian's pugixml source into ${fetched}")
        execute_process(
            COMMAND "${PROJECT_SOURCE_DIR}/tools/fetch-source" pugixml "${fetched}"
            RESULT_VARIABLE fetch_result
            OUTPUT_QUIET
            ERROR_VARIABLE fetch_error)
        if(NOT fetch_result EQUAL 0)
            message(FATAL_ERROR "pugixml's source could not be fetched: ${fetch_error}"
                "Point EFFECT_PUGIXML_SOURCE_DIR at an unpacked source, or set "
                "EFFECT_SYSTEM_PUGIXML=ON to use the system's library.")
        endif()
        file(GLOB pugixml_found "${fetched}/pugixml-*/src/pugixml.hpp")
    endif()
    list(GET pugixml_found 0 pugixml_header)
    get_filename_component(pugixml_dir "${pugixml_header}" DIRECTORY)
    get_filename_component(pugixml_dir "${pugixml_dir}" DIRECTORY)
endif()

if(NOT EXISTS "${pugixml_dir}/src/pugixml.hpp" OR NOT EXISTS "${pugixml_dir}/src/pugixml.cpp")
    message(FATAL_ERROR "${pugixml_dir} holds no pugixml source (src/pugixml.hpp, src/pugixml.cpp)")
endif()
file(STRINGS "${pugixml_dir}/src/pugixml.hpp" pugixml_version_line
     REGEX "define PUGIXML_VERSION [0-9]+" LIMIT_COUNT 1)
string(REGEX MATCH "[0-9]+" pugixml_version "${pugixml_version_line}")
if(NOT pugixml_version OR pugixml_version LESS 1130)
    message(FATAL_ERROR "pugixml 1.13 or newer is needed; ${pugixml_dir} has ${pugixml_version}")
endif()
message(STATUS "pugixml ${pugixml_version} compiled from ${pugixml_dir}")

# Every includer compiles the parts it uses; SYSTEM keeps our warning flags off its code.
add_library(effect_pugixml INTERFACE)
target_include_directories(effect_pugixml SYSTEM INTERFACE "${pugixml_dir}/src")
target_compile_definitions(effect_pugixml INTERFACE PUGIXML_HEADER_ONLY)
add_library(pugixml::pugixml ALIAS effect_pugixml)
