# GoogleTest and GoogleMock from the sources Debian's googletest package installs, for a
# cross-build; its own build names them as find_package(GTest) does (GTest::gtest, ...).
set(EFFECT_GOOGLETEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest's source tree")
if(NOT EXISTS "${EFFECT_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt")
    message(FATAL_ERROR "GoogleTest's sources are not in ${EFFECT_GOOGLETEST_SOURCE_DIR}: "
        "install the googletest package (tools/bootstrap does)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory("${EFFECT_GOOGLETEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/_googletest" EXCLUDE_FROM_ALL)
