# The parents' texts in their language (docs/parents.md, "Languages"):
#   po/kivora.pot    the template: every text the sources mark (tr, trContext,
#                    trPlural, trNoop: platform/texts.h), the launcher entry's
#                    and the metainfo's
#   po/LINGUAS       the languages, one a line
#   po/<lang>.po     one language's translations
# The build compiles each (its formats checked) into
# <build>/share/locale/<lang>/LC_MESSAGES/kivora.mo, where a built kivora finds
# it from its own folder as an installed one finds share/locale; merges every
# language's names and summaries into the launcher entry and the metainfo;
# and writes a man page per language. `cmake --build build --target kivora_pot`
# refreshes the template from the sources and merges it into every po file
# (new texts come in untranslated, for a translator).
#
# Included by the top-level CMakeLists.txt after cmake/install.cmake (whose
# launcher entry, metainfo and man page it translates).
include(GNUInstallDirs)

find_program(KIVORA_XGETTEXT xgettext)
find_program(KIVORA_MSGMERGE msgmerge)
find_program(KIVORA_MSGFMT msgfmt)
find_program(KIVORA_MSGCMP msgcmp)
foreach(tool KIVORA_XGETTEXT KIVORA_MSGMERGE KIVORA_MSGFMT KIVORA_MSGCMP)
  if(NOT ${tool})
    message(FATAL_ERROR "gettext's tools are missing (xgettext, msgmerge, msgfmt, msgcmp): install debian-packages.txt")
  endif()
endforeach()

set(KIVORA_PO_DIR ${PROJECT_SOURCE_DIR}/po)
set(KIVORA_POT ${KIVORA_PO_DIR}/kivora.pot)
file(STRINGS ${KIVORA_PO_DIR}/LINGUAS KIVORA_LANGUAGES REGEX "^[^#]")
string(REGEX REPLACE "[ \t]+" ";" KIVORA_LANGUAGES "${KIVORA_LANGUAGES}")
list(REMOVE_ITEM KIVORA_LANGUAGES "")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KIVORA_PO_DIR}/LINGUAS)

# The catalogs, staged where the executable looks (platform/CMakeLists.txt).
get_filename_component(KIVORA_STAGED_LOCALE_DIR "${PROJECT_BINARY_DIR}/app/${KIVORA_LOCALE_DIR_FROM_EXE}" ABSOLUTE)
set(catalogs)
foreach(lang IN LISTS KIVORA_LANGUAGES)
  set(mo ${KIVORA_STAGED_LOCALE_DIR}/${lang}/LC_MESSAGES/kivora.mo)
  # --check: a translation whose %s do not match its English stops the build.
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KIVORA_STAGED_LOCALE_DIR}/${lang}/LC_MESSAGES
    COMMAND ${KIVORA_MSGFMT} --check -o ${mo} ${KIVORA_PO_DIR}/${lang}.po
    DEPENDS ${KIVORA_PO_DIR}/${lang}.po
    COMMENT "Compiling the ${lang} texts"
    VERBATIM)
  list(APPEND catalogs ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()
add_custom_target(kivora_translations ALL DEPENDS ${catalogs})
add_dependencies(kivora_platform kivora_translations)

# The sources the template is made from.
set(KIVORA_TEXT_SOURCES)
foreach(folder app shell platform window kit control games)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  list(APPEND KIVORA_TEXT_SOURCES ${found})
endforeach()
list(SORT KIVORA_TEXT_SOURCES)
set(KIVORA_TEXT_SOURCE_LIST ${PROJECT_BINARY_DIR}/po/sources.txt)
string(REPLACE ";" "\n" lines "${KIVORA_TEXT_SOURCES}")
file(WRITE ${KIVORA_TEXT_SOURCE_LIST} "${lines}\n")

# Where there is a launcher entry and a metainfo (a tree with the app).
if(KIVORA_APP_ID)
  set(KIVORA_DESKTOP_TEMPLATE ${KIVORA_DIST_DIR}/${KIVORA_APP_ID}.desktop)
  set(KIVORA_METAINFO_TEMPLATE ${KIVORA_DIST_BUILD_DIR}/${KIVORA_APP_ID}.metainfo.xml)
  set(KIVORA_TRANSLATED_DESKTOP_FILE ${KIVORA_DIST_BUILD_DIR}/translated/${KIVORA_APP_ID}.desktop)
  set(KIVORA_TRANSLATED_METAINFO_FILE ${KIVORA_DIST_BUILD_DIR}/translated/${KIVORA_APP_ID}.metainfo.xml)
  set(po_files)
  foreach(lang IN LISTS KIVORA_LANGUAGES)
    list(APPEND po_files ${KIVORA_PO_DIR}/${lang}.po)
  endforeach()
  # msgfmt reads po/LINGUAS and the po files itself.
  add_custom_command(OUTPUT ${KIVORA_TRANSLATED_DESKTOP_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KIVORA_DIST_BUILD_DIR}/translated
    COMMAND ${KIVORA_MSGFMT} --desktop --template=${KIVORA_DESKTOP_TEMPLATE} -d ${KIVORA_PO_DIR}
            -o ${KIVORA_TRANSLATED_DESKTOP_FILE}
    DEPENDS ${KIVORA_DESKTOP_TEMPLATE} ${po_files} ${KIVORA_PO_DIR}/LINGUAS
    COMMENT "Merging the translations into the launcher entry"
    VERBATIM)
  # The ITS rules for metainfo come with Debian's appstream package.
  add_custom_command(OUTPUT ${KIVORA_TRANSLATED_METAINFO_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KIVORA_DIST_BUILD_DIR}/translated
    COMMAND ${KIVORA_MSGFMT} --xml --template=${KIVORA_METAINFO_TEMPLATE} -d ${KIVORA_PO_DIR}
            -o ${KIVORA_TRANSLATED_METAINFO_FILE}
    DEPENDS ${KIVORA_METAINFO_TEMPLATE} ${po_files} ${KIVORA_PO_DIR}/LINGUAS
    COMMENT "Merging the translations into the metainfo"
    VERBATIM)
  add_custom_target(kivora_translated_entries ALL
                    DEPENDS ${KIVORA_TRANSLATED_DESKTOP_FILE} ${KIVORA_TRANSLATED_METAINFO_FILE})
  install(FILES ${KIVORA_TRANSLATED_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${KIVORA_TRANSLATED_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # Each language's locale, made in <build>/locales from Debian's locale
  # sources (package locales; no root needed: LOCPATH points there), for its
  # man page and for the tests under that locale (tests/languages/).
  set(KIVORA_BUILD_LOCALES ${PROJECT_BINARY_DIR}/locales)
  find_program(KIVORA_LOCALEDEF localedef)
  set(localesData)
  if(KIVORA_LOCALEDEF AND EXISTS /usr/share/i18n/SUPPORTED)
    file(STRINGS /usr/share/i18n/SUPPORTED supported REGEX " UTF-8$")
    foreach(lang IN LISTS KIVORA_LANGUAGES)
      # The language's own country where the list has it (de_DE), else its first (sv_FI).
      string(TOUPPER ${lang} country)
      set(locale)
      foreach(entry IN LISTS supported)
        string(REGEX REPLACE "[. ].*$" "" name "${entry}")
        if(name STREQUAL "${lang}_${country}" OR (NOT locale AND name MATCHES "^${lang}(_|$)"))
          set(locale ${name})
        endif()
      endforeach()
      if(NOT locale)
        message(WARNING "no locale for ${lang} in /usr/share/i18n/SUPPORTED: no ${lang} man page")
        continue()
      endif()
      set(localeData ${KIVORA_BUILD_LOCALES}/${locale}.UTF-8/LC_CTYPE)
      add_custom_command(OUTPUT ${localeData}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KIVORA_BUILD_LOCALES}
        COMMAND ${KIVORA_LOCALEDEF} -i ${locale} -f UTF-8 ${KIVORA_BUILD_LOCALES}/${locale}.UTF-8
        COMMENT "Making the ${locale}.UTF-8 locale"
        VERBATIM)
      list(APPEND localesData ${localeData})
      set(KIVORA_LOCALE_${lang} ${locale}.UTF-8)
    endforeach()
    add_custom_target(kivora_locales ALL DEPENDS ${localesData})
  else()
    message(WARNING "localedef or Debian's locale sources (package locales) are missing: no translated man pages, "
                    "and the tests under a German locale fail (install debian-packages.txt)")
  endif()

  # A man page per language: help2man reads the translated --help under that
  # language's locale.
  if(KIVORA_HELP2MAN AND KIVORA_GZIP AND TARGET kivora_locales)
    set(pages)
    foreach(lang IN LISTS KIVORA_LANGUAGES)
      if(NOT KIVORA_LOCALE_${lang})
        continue()
      endif()
      set(page ${KIVORA_DIST_BUILD_DIR}/man/${lang}/kivora.6.gz)
      add_custom_command(OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -DKIVORA=$<TARGET_FILE:kivora> -DHELP2MAN=${KIVORA_HELP2MAN} -DGZIP=${KIVORA_GZIP}
                -DLOCALE=${KIVORA_LOCALE_${lang}} -DLOCPATH=${KIVORA_BUILD_LOCALES} -DPRODUCT=${KIVORA_PRODUCT_NAME}
                -DOUT=${KIVORA_DIST_BUILD_DIR}/man/${lang}/kivora.6 -P ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
        DEPENDS kivora kivora_translations kivora_locales ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
        COMMENT "Writing the ${lang} man page from kivora --help"
        VERBATIM)
      list(APPEND pages ${page})
      install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/${lang}/man6)
    endforeach()
    add_custom_target(kivora_translated_man ALL DEPENDS ${pages})
  elseif(NOT KIVORA_HELP2MAN OR NOT KIVORA_GZIP)
    message(WARNING "help2man or gzip is missing: no translated man pages (install debian-packages.txt)")
  endif()
endif()

# `cmake --build build --target kivora_pot`: the template from the sources,
# then merged into every language's po file.
add_custom_target(kivora_pot
  COMMAND ${CMAKE_COMMAND} -DXGETTEXT=${KIVORA_XGETTEXT} -DMSGMERGE=${KIVORA_MSGMERGE}
          -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSOURCES=${KIVORA_TEXT_SOURCE_LIST}
          -DDESKTOP=${KIVORA_DESKTOP_TEMPLATE} -DMETAINFO=${KIVORA_METAINFO_TEMPLATE}
          -DVERSION=${PROJECT_VERSION} -DOUT=${KIVORA_POT} "-DLANGUAGES=${KIVORA_LANGUAGES}"
          -P ${PROJECT_SOURCE_DIR}/cmake/update_pot.cmake
  DEPENDS ${KIVORA_METAINFO_TEMPLATE}
  COMMENT "Refreshing po/kivora.pot from the sources and merging it into the po files"
  VERBATIM)
