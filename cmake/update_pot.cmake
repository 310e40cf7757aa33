# Refreshes po/kivora.pot from the sources, the launcher entry and the
# metainfo, then merges it into every language's po file. A template whose
# texts did not change is left as it is (only its date would).
#   cmake -DXGETTEXT=<xgettext> -DMSGMERGE=<msgmerge> -DSOURCE_DIR=<tree> -DSOURCES=<list file>
#         [-DDESKTOP=<.desktop>] [-DMETAINFO=<configured metainfo>] -DVERSION=<v> -DOUT=<kivora.pot>
#         -DLANGUAGES=<de;fr;...> [-DMERGE=OFF] -P update_pot.cmake
# With MERGE=OFF only the template is written (the test of a current template).
if(NOT DEFINED MERGE)
  set(MERGE ON)
endif()
set(fresh "${OUT}.new")
# Every run writes the header again (a joining one too).
set(header --sort-by-file --package-name=kivora "--package-version=${VERSION}"
           "--copyright-holder=The Kivora Kids team" --msgid-bugs-address=team@kivora.example)
file(REMOVE "${fresh}")
# Our marking functions only (platform/texts.h), none of gettext's own names.
execute_process(
  COMMAND "${XGETTEXT}" --from-code=UTF-8 --language=C++ --keyword --keyword=tr --keyword=trNoop
          --keyword=trContext:1c,2 --keyword=trPlural:1,2 --flag=formatText:1:c-format
          --add-comments=TRANSLATORS: ${header} --files-from=${SOURCES} -o "${fresh}"
  WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "xgettext failed on the sources: ${err}")
endif()
if(DESKTOP)
  file(RELATIVE_PATH desktop "${SOURCE_DIR}" "${DESKTOP}")
  execute_process(COMMAND "${XGETTEXT}" --join-existing --language=Desktop ${header} -o "${fresh}" "${desktop}"
                  WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "xgettext failed on ${DESKTOP}: ${err}")
  endif()
endif()
if(METAINFO)
  # The configured metainfo (its screenshots' captions are filled in by the
  # build), named from its folder as dist/ names its template.
  get_filename_component(folder "${METAINFO}" DIRECTORY)
  get_filename_component(folder "${folder}" DIRECTORY)
  file(RELATIVE_PATH metainfo "${folder}" "${METAINFO}")
  execute_process(COMMAND "${XGETTEXT}" --join-existing ${header} -o "${fresh}" "${metainfo}"
                  WORKING_DIRECTORY "${folder}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "xgettext failed on ${METAINFO} (the ITS rules come with the appstream package): ${err}")
  endif()
endif()

file(READ "${fresh}" new)
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"" "" newTexts "${new}")
string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"" "" oldTexts "${old}")
if(newTexts STREQUAL oldTexts)
  file(REMOVE "${fresh}")
else()
  file(RENAME "${fresh}" "${OUT}")
  message(STATUS "${OUT} refreshed")
endif()

if(MERGE)
  get_filename_component(po "${OUT}" DIRECTORY)
  foreach(lang IN LISTS LANGUAGES)
    execute_process(COMMAND "${MSGMERGE}" --quiet --update --backup=none --previous "${po}/${lang}.po" "${OUT}"
                    RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "msgmerge failed on ${po}/${lang}.po: ${err}")
    endif()
  endforeach()
endif()
