# Runs one scenario: `kivora play SCRIPT` on a fresh save file in WORK_DIR.
#   cmake -DKIVORA=<kivora> -DSCRIPT=<script.kvs> -DWORK_DIR=<dir>
#         [-DEXPECT_EXIT=<code>] [-DEXPECT_ERROR=<regex>] -P run_scenario.cmake
# Lines "# flags: ..." of the script add command-line flags (read here, at
# test time, so editing them needs no new configure).
if(NOT DEFINED EXPECT_EXIT)
  set(EXPECT_EXIT 0)
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

file(STRINGS "${SCRIPT}" flagLines REGEX "^# flags:")
set(flags)
foreach(line IN LISTS flagLines)
  string(REGEX REPLACE "^# flags:[ \t]*" "" text "${line}")
  separate_arguments(words UNIX_COMMAND "${text}")
  list(APPEND flags ${words})
endforeach()

execute_process(
  COMMAND "${KIVORA}" play "${SCRIPT}" --save-file "${WORK_DIR}/save.db" ${flags}
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(out)
  message("${out}")
endif()
if(err)
  message("${err}")
endif()

if(NOT "${rc}" STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "kivora play ${SCRIPT} exited with ${rc}, expected ${EXPECT_EXIT}")
endif()
if(DEFINED EXPECT_ERROR AND NOT err MATCHES "${EXPECT_ERROR}")
  message(FATAL_ERROR "the error output does not match '${EXPECT_ERROR}'")
endif()
