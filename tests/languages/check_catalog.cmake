# One language's catalog is complete and sound: every text of the template is
# translated (none missing, none left fuzzy) and msgfmt --check passes (each
# translation's %s match its English, the header is whole).
#   cmake -DMSGFMT=<msgfmt> -DMSGCMP=<msgcmp> -DPO=<po/de.po> -DPOT=<po/kivora.pot> -P check_catalog.cmake
execute_process(COMMAND "${MSGFMT}" --check --statistics -o /dev/null "${PO}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "msgfmt --check refuses ${PO}:\n${err}")
endif()
message(STATUS "${err}")
execute_process(COMMAND "${MSGCMP}" "${PO}" "${POT}" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PO} lacks texts of the template (cmake --build build --target kivora_pot, then translate):\n${err}")
endif()
