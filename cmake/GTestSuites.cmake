# Registers a GoogleTest binary's tests with ctest.
#
# drevan_discover_tests(<target> [PER_TEST]
#     [TEST_FILTER <gtest negative filter, e.g. -Suite.*>]
#     [EMULATOR <command...>]        run before the binary (the gui tests' display script)
#     [TIMEOUT <seconds per test>] [COST <weight: ctest starts the heaviest tests first>]
#     [LABELS <labels...>] [ENVIRONMENT <VAR=value...>] [FIXTURES_REQUIRED <fixtures...>])
#
# With DREVAN_TEST_PER_SUITE off, or PER_TEST given, one ctest per test (gtest_discover_tests).
# With it on, one ctest per test suite: the suite's tests run in one process, in their order, and
# its time-out is the per-test time-out times its number of tests. Starting a sanitized binary
# costs more than most headless tests; the CI runs suites.
include(GoogleTest)
option(DREVAN_TEST_PER_SUITE "One ctest per GoogleTest suite instead of one per test" OFF)

function(drevan_discover_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "PER_TEST" "TEST_FILTER;TIMEOUT;COST"
        "EMULATOR;LABELS;ENVIRONMENT;FIXTURES_REQUIRED")
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 300)
    endif()
    if(NOT DREVAN_TEST_PER_SUITE OR arg_PER_TEST)
        set(_properties TIMEOUT ${arg_TIMEOUT})
        foreach(_p LABELS ENVIRONMENT FIXTURES_REQUIRED COST)
            if(arg_${_p})
                list(APPEND _properties ${_p} "${arg_${_p}}")
            endif()
        endforeach()
        set(_filter)
        if(arg_TEST_FILTER)
            set(_filter TEST_FILTER "${arg_TEST_FILTER}")
        endif()
        gtest_discover_tests(${target}
            DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 120
            ${_filter}
            EXTRA_ARGS --gtest_color=no
            PROPERTIES ${_properties})
        return()
    endif()

    # The suites are listed when ctest runs (the binary does not exist at configure time).
    set(_script "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
    set(_content "")
    foreach(_v TEST_FILTER TIMEOUT COST EMULATOR LABELS ENVIRONMENT FIXTURES_REQUIRED)
        string(APPEND _content "set(_${_v}")
        foreach(_item IN LISTS arg_${_v})
            string(APPEND _content " [==[${_item}]==]")
        endforeach()
        string(APPEND _content ")\n")
    endforeach()
    string(APPEND _content "set(_target \"${target}\")\n"
        "set(_exe \"$<TARGET_FILE:${target}>\")\n"
        "set(_dir \"${CMAKE_CURRENT_BINARY_DIR}\")\n"
        "include(\"${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GTestSuitesAtTest.cmake\")\n")
    file(GENERATE OUTPUT "${_script}" CONTENT "${_content}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_script}")
endfunction()
