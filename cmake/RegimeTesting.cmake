find_package(GTest REQUIRED)
include(GoogleTest)

# regime_add_gtest(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [ENVIRONMENT <VAR=value...>])
#
# One GoogleTest executable whose cases CTest discovers one by one. LABELS defaults to
# `unit`; screens that need the renderer use `render`, whole-game runs `e2e`.
function(regime_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
    if(NOT ARG_LABELS)
        set(ARG_LABELS unit)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main regime_build)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    set(props LABELS "${ARG_LABELS}")
    if(ARG_ENVIRONMENT)
        list(APPEND props ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        DISCOVERY_TIMEOUT 60
        NO_PRETTY_VALUES
        PROPERTIES ${props})
endfunction()
