# The template holds exactly the texts the sources mark, the launcher entry's
# and the metainfo's: a text added to the code without refreshing the template
# would stay English in every language.
#   cmake -DUPDATE_POT=<cmake/update_pot.cmake> -DMSGCMP=<msgcmp> -DPOT=<po/kivora.pot> -DFRESH=<build/x.pot>
#         <the arguments of update_pot.cmake but OUT and MERGE> -P check_template.cmake
file(REMOVE "${FRESH}")
set(OUT "${FRESH}")
set(MERGE OFF)
include("${UPDATE_POT}")
foreach(pair "${POT};${FRESH}" "${FRESH};${POT}")
  list(GET pair 0 has)
  list(GET pair 1 wanted)
  execute_process(COMMAND "${MSGCMP}" --use-untranslated "${has}" "${wanted}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "po/kivora.pot is not the sources' (cmake --build build --target kivora_pot):\n${err}")
  endif()
endforeach()
