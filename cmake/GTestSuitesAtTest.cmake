# Included by ctest (see GTestSuites.cmake): lists the binary's tests and adds one ctest per suite.
# Set before: _target _exe _dir _TEST_FILTER _TIMEOUT _COST _EMULATOR _LABELS _ENVIRONMENT
# _FIXTURES_REQUIRED.
if(NOT EXISTS "${_exe}")
    add_test("${_target}_NOT_BUILT" "${_exe}")
    return()
endif()

set(_listArgs --gtest_list_tests)
if(_TEST_FILTER)
    list(APPEND _listArgs "--gtest_filter=${_TEST_FILTER}")
endif()
execute_process(COMMAND "${_exe}" ${_listArgs}
    WORKING_DIRECTORY "${_dir}"
    OUTPUT_VARIABLE _listing
    ERROR_VARIABLE _errors
    RESULT_VARIABLE _result
    TIMEOUT 120)
if(NOT _result EQUAL 0)
    message(WARNING "${_exe} --gtest_list_tests failed (${_result}): ${_errors}")
    add_test("${_target}_NOT_LISTED" "${_exe}" --gtest_list_tests)
    return()
endif()

# Suite lines start in the first column and end with "." (a type comment may follow); test lines
# are indented. Suites and tests named DISABLED_ are counted out: gtest skips them.
string(REPLACE ";" "\\;" _listing "${_listing}")
string(REPLACE "\n" ";" _lines "${_listing}")
set(_suites)
set(_suite "")
foreach(_line IN LISTS _lines)
    if(_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        set(_suite "${CMAKE_MATCH_1}")
        if(_suite MATCHES "(^|/)DISABLED_")
            set(_suite "")
        endif()
    elseif(_suite AND _line MATCHES "^  ([^ ]+)")
        if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
            if(NOT DEFINED _count_${_suite})
                list(APPEND _suites "${_suite}")
                set(_count_${_suite} 0)
            endif()
            math(EXPR _count_${_suite} "${_count_${_suite}} + 1")
        endif()
    endif()
endforeach()

foreach(_suite IN LISTS _suites)
    set(_filter "${_suite}.*")
    if(_TEST_FILTER MATCHES "^-(.*)")
        string(APPEND _filter "-${CMAKE_MATCH_1}")
    endif()
    add_test("${_suite}" ${_EMULATOR} "${_exe}" "--gtest_filter=${_filter}" --gtest_color=no)
    math(EXPR _timeout "${_TIMEOUT} * ${_count_${_suite}}")
    set_tests_properties("${_suite}" PROPERTIES TIMEOUT ${_timeout} WORKING_DIRECTORY "${_dir}")
    if(_LABELS)
        set_tests_properties("${_suite}" PROPERTIES LABELS "${_LABELS}")
    endif()
    if(_COST)
        set_tests_properties("${_suite}" PROPERTIES COST ${_COST})
    endif()
    if(_ENVIRONMENT)
        set_tests_properties("${_suite}" PROPERTIES ENVIRONMENT "${_ENVIRONMENT}")
    endif()
    if(_FIXTURES_REQUIRED)
        set_tests_properties("${_suite}" PROPERTIES FIXTURES_REQUIRED "${_FIXTURES_REQUIRED}")
    endif()
endforeach()
