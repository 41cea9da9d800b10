# Registers a GoogleTest executable with CTest as one test per suite instead of
# one per test: each suite runs in one process with --gtest_filter=Suite.*, so
# that the start and the leak check at exit of a large sanitizer executable are
# paid once a suite, not once a test. `ctest -R folder.Suite` still selects a
# suite, and a failure's output names the failed test as gtest prints it.
#
# The suite names are read from the executable after each build (as
# gtest_discover_tests does), so a new suite needs no build edit.
#
#   orvantix_add_test_suites(<target> PREFIX <prefix>
#     [PIPELINE_PATTERNS <pattern>...]   tests that read the built data folder:
#                                         they carry the label "pipeline" and
#                                         need the pipeline_data fixture
#     [PER_CASE_SUITES <suite>...]        long suites whose tests run as one
#                                         process each, side by side
#     [DISCOVERY_TIMEOUT <seconds>]
#     [LAUNCHER <command>...])             each test runs as that command
#                                         with the executable and its
#                                         arguments after it

set(_orvantix_suite_script ${CMAKE_CURRENT_LIST_DIR}/OrvantixTestSuitesScript.cmake)

function(orvantix_add_test_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX;DISCOVERY_TIMEOUT" "PIPELINE_PATTERNS;PER_CASE_SUITES;LAUNCHER")
  if(NOT arg_DISCOVERY_TIMEOUT)
    set(arg_DISCOVERY_TIMEOUT 60)
  endif()
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS ${ctest_file}
    COMMAND "${CMAKE_COMMAND}"
      -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
      -D "TEST_PREFIX=${arg_PREFIX}"
      -D "PIPELINE_PATTERNS=${arg_PIPELINE_PATTERNS}"
      -D "PER_CASE_SUITES=${arg_PER_CASE_SUITES}"
      -D "DISCOVERY_TIMEOUT=${arg_DISCOVERY_TIMEOUT}"
      -D "LAUNCHER=${arg_LAUNCHER}"
      -D "CTEST_FILE=${ctest_file}"
      -P "${_orvantix_suite_script}"
    VERBATIM)
  # Before the first build the file does not exist yet: CTest then reports
  # that the executable is not built.
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake"
    "if(EXISTS \"${ctest_file}\")\n  include(\"${ctest_file}\")\nelse()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
endfunction()
