# The installed man page names the program and its version and documents
# the command line that --help prints.
#   cmake -DMAN_PAGE=<kivora.6.gz> -DPACKAGE_VERSION=<"Kivora Kids 1.0.4"> -P read_man_page.cmake
execute_process(COMMAND gzip -dc "${MAN_PAGE}" RESULT_VARIABLE rc OUTPUT_VARIABLE page ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot read ${MAN_PAGE}: ${err}")
endif()
string(REPLACE "\\-" "-" page "${page}")
foreach(expected "\n\\.TH KIVORA \"6\"" "\nkivora - a game for children" "\"${PACKAGE_VERSION}\"" "kivora play SCRIPT" "--version"
                 "--save-file")
  if(NOT page MATCHES "${expected}")
    message(FATAL_ERROR "the man page lacks '${expected}':\n${page}")
  endif()
endforeach()
