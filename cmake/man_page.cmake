# Writes one language's man page: help2man reads `kivora --help` under that
# language's locale (made by the build in LOCPATH) and gives its own headings
# in the same language; the NAME line is the description --help begins with.
#   cmake -DKIVORA=<kivora> -DHELP2MAN=<help2man> -DGZIP=<gzip> -DLOCALE=de_DE.UTF-8
#         -DLOCPATH=<dir> -DPRODUCT=<"Kivora Kids"> -DOUT=<dir/kivora.6> -P man_page.cmake
set(ENV{LOCPATH} "${LOCPATH}")
unset(ENV{LANGUAGE})
unset(ENV{LC_MESSAGES})

execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C "${KIVORA}" --help
                RESULT_VARIABLE rc OUTPUT_VARIABLE english)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=${LOCALE} "${KIVORA}" --help
                RESULT_VARIABLE rc2 OUTPUT_VARIABLE help)
if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0)
  message(FATAL_ERROR "kivora --help failed (${rc}, ${rc2})")
endif()
# A locale that did not take would give an English page under another
# language's name.
if(help STREQUAL english)
  message(FATAL_ERROR "kivora --help is in English under ${LOCALE} (LOCPATH ${LOCPATH}): no page written")
endif()
# The first paragraph, its lines joined (a long description wraps).
string(FIND "${help}" "\n\n" end)
string(SUBSTRING "${help}" 0 ${end} first)
string(REGEX REPLACE "\n +" " " first "${first}")
if(NOT first MATCHES "^${PRODUCT}: (.+)$")
  message(FATAL_ERROR "kivora --help does not begin with '${PRODUCT}: <description>':\n${help}")
endif()
set(name "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\\.$" "" name "${name}")

get_filename_component(folder "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
# help2man takes --name's bytes for characters of its own (an umlaut would
# come out twice encoded), but reads an include file in the locale's UTF-8,
# options at its top too (and it wants a section after them: an empty one).
string(REPLACE "\\" "\\\\" quoted "${name}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
file(WRITE "${OUT}.h2m" "--name=\"${quoted}\"\n[>DESCRIPTION]\n")
execute_process(COMMAND "${HELP2MAN}" --no-info --section=6 "--include=${OUT}.h2m" "--locale=${LOCALE}"
                        "--output=${OUT}" "${KIVORA}"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "help2man failed for ${LOCALE}: ${err}")
endif()
execute_process(COMMAND "${GZIP}" -9nf "${OUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${OUT}")
endif()
