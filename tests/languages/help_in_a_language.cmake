# `kivora --help` and a command-line mistake read in the locale's language.
#   cmake -DKIVORA=<kivora> -DHELP=<regex> -DMISTAKE=<regex> -P help_in_a_language.cmake
# (run under the locale: tests/languages/CMakeLists.txt sets it)
execute_process(COMMAND "${KIVORA}" --help RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "${HELP}")
  message(FATAL_ERROR "kivora --help (exit ${rc}) does not match '${HELP}':\n${out}")
endif()
execute_process(COMMAND "${KIVORA}" --no-such-flag RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "${MISTAKE}")
  message(FATAL_ERROR "kivora --no-such-flag (exit ${rc}) does not match '${MISTAKE}':\n${err}")
endif()
