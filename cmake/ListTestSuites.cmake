# Run after a test executable is built: asks it for its tests and writes one ctest test per test
# suite, which runs the whole suite in one process (--gtest_filter=Suite.*). A suite's tests share
# its fixture database anyway; one process per suite instead of per test saves the start-up of the
# program's code and of the sanitizers' run-time for every test, the biggest cost of a test run.
# A suite needs the test servers (the ctest fixture "servers" starts them) when a source file that
# defines one of its tests reaches the servers: the file, or a header of the test tree it includes
# (followed through further includes), names TestDb.h or asks for a server's address (DbEnv,
# FtpEnv). The other suites run without starting anything, also when run alone.
#   cmake -D EXE=... -D OUT=... -D WORKDIR=... -D SOURCES_FILE=... -D TESTS_DIR=... -P ListTestSuites.cmake
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
# SOURCES_FILE lists the executable's test sources, one per line.

# Whether a file of the test tree reaches the servers, through its includes; each file's answer is
# kept in a global property (a file being looked at answers "no" to an include cycle back to it).
function(reaches_servers file out)
  string(MD5 key "${file}")
  get_property(known GLOBAL PROPERTY reaches_${key} SET)
  if(known)
    get_property(answer GLOBAL PROPERTY reaches_${key})
    set(${out} ${answer} PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY reaches_${key} FALSE)
  set(answer FALSE)
  file(READ "${file}" text)
  if(text MATCHES "support/TestDb\\.h|DbEnv\\(|FtpEnv\\(")
    set(answer TRUE)
  else()
    string(REGEX MATCHALL "#include \"[^\"]+\"" includes "${text}")
    get_filename_component(here "${file}" DIRECTORY)
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "#include \"([^\"]+)\"" "\\1" name "${include}")
      foreach(candidate "${here}/${name}" "${TESTS_DIR}/${name}")
        if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
          reaches_servers("${candidate}" found)
          if(found)
            set(answer TRUE)
          endif()
          break()
        endif()
      endforeach()
      if(answer)
        break()
      endif()
    endforeach()
  endif()
  set_property(GLOBAL PROPERTY reaches_${key} ${answer})
  set(${out} ${answer} PARENT_SCOPE)
endfunction()

# The suites whose tests some server-reaching source defines.
set(server_suites "")
file(STRINGS "${SOURCES_FILE}" sources)
foreach(source IN LISTS sources)
  if(NOT source MATCHES "\\.cpp$")
    continue()
  endif()
  reaches_servers("${source}" needs)
  if(needs)
    file(READ "${source}" text)
    string(REGEX MATCHALL "(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\([ \t\n]*[A-Za-z0-9_]+" defs "${text}")
    foreach(def IN LISTS defs)
      string(REGEX REPLACE ".*\\([ \t\n]*" "" name "${def}")
      list(APPEND server_suites "${name}")
    endforeach()
  endif()
endforeach()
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
    # "Prefix/Suite" of a parameterised suite, "Suite/0" of a typed one: the name in the source.
    string(REGEX REPLACE "^.*/([^/]+/[0-9]+)$" "\\1" base "${suite}")
    string(REGEX REPLACE "/[0-9]+$" "" base "${base}")
    string(REGEX REPLACE "^.*/" "" base "${base}")
    if(base IN_LIST server_suites)
      set(fixture "FIXTURES_REQUIRED servers ")
    else()
      set(fixture "")
    endif()
    string(APPEND script
      "add_test([==[${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==] "
      "ENVIRONMENT QT_QPA_PLATFORM=offscreen ${fixture}TIMEOUT 900 COST ${count} "
      "LABELS [==[${LABEL}]==] RESOURCE_LOCK [==[suite:${base}]==])\n")
  endif()
endmacro()
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(next_suite "${CMAKE_MATCH_1}")  # before flush_suite's own matches replace it
    flush_suite()
    set(suite "${next_suite}")
    set(count 0)
  elseif(line MATCHES "^  [^ ]")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
flush_suite()
file(WRITE ${OUT} "${script}")
