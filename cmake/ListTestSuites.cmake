# Run after a test executable is built: asks it for its tests and writes one ctest test per test
# suite, which runs the whole suite in one process (--gtest_filter=Suite.*). A suite's tests share
# its fixture database anyway; one process per suite instead of per test saves the start-up of the
# program's code and of the sanitizers' run-time for every test, the biggest cost of a test run.
#   cmake -D EXE=... -D OUT=... -D WORKDIR=... -P ListTestSuites.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${EXE} --gtest_list_tests
  WORKING_DIRECTORY ${WORKDIR}
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(suite "")
set(count 0)
# Writes the suite collected so far; its number of tests is its cost, so that ctest starts the
# longest suites first. A suite passes by its exit code alone: a skipped test must not mark it
# skipped, which would hide a failure of another test of the same suite.
macro(flush_suite)
  if(NOT suite STREQUAL "")
    string(APPEND script
      "add_test([==[${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==] "
      "ENVIRONMENT QT_QPA_PLATFORM=offscreen FIXTURES_REQUIRED servers TIMEOUT 900 COST ${count} "
      "LABELS [==[${LABEL}]==])\n")
  endif()
endmacro()
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    flush_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(count 0)
  elseif(line MATCHES "^  [^ ]")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
flush_suite()
file(WRITE ${OUT} "${script}")
