# SPDX-FileCopyrightText: 2026 The Zorvat developers
# SPDX-License-Identifier: MIT

# Run after a Qt Test program is linked: writes TESTS_FILE with one ctest test per function
# that `TEST_EXECUTABLE -functions` lists, each named TEST_PREFIX<function>.
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(
  COMMAND "${TEST_EXECUTABLE}" -functions
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} -functions failed (${result}):\n${output}${errors}")
endif()

string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" functions "${output}")
if(NOT functions)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test functions:\n${output}${errors}")
endif()

set(content "set(zorvat_qtest_names)\n")
foreach(function IN LISTS functions)
  string(REPLACE "()" "" function "${function}")
  set(name "${TEST_PREFIX}${function}")
  string(APPEND content
    "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[${function}]==])\n"
    "list(APPEND zorvat_qtest_names [==[${name}]==])\n")
endforeach()
file(WRITE "${TESTS_FILE}" "${content}")
