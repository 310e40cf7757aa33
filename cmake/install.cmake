# The desktop release: what `cmake --install` puts where, the launcher entry,
# the icon, the AppStream metainfo, the man page and the Debian package
# (`cpack -G DEB` in the build folder). Included by the top-level
# CMakeLists.txt once the kivora executable exists.
#
# Layout (prefix /usr in the package):
#   games/kivora                   where Debian puts its games (section games)
#   share/kivora/                  the bundled files (assets/), found by kivora
#                                  relative to its own folder
#   share/kivora/screenshots/      the pictures the metainfo shows
#   share/applications/com.kivora.kids.desktop
#   share/metainfo/com.kivora.kids.metainfo.xml
#   share/icons/hicolor/{scalable,NxN}/apps/com.kivora.kids.{svg,png}
#   share/man/man6/kivora.6.gz
#   share/man/<lang>/man6/kivora.6.gz, share/locale/<lang>/LC_MESSAGES/kivora.mo
#                                  every language of po/LINGUAS (cmake/translations.cmake)
#   share/doc/kivora-kids/         changelog.gz, copyright, the scripting guide
#                                  (scenarios.md, which --help and the man page name)
include(GNUInstallDirs)

set(KIVORA_APP_ID com.kivora.kids)
set(KIVORA_DIST_DIR ${PROJECT_SOURCE_DIR}/dist)
set(KIVORA_DIST_BUILD_DIR ${PROJECT_BINARY_DIR}/dist)
set(KIVORA_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
# AppStream accepts only web addresses for screenshots. The pictures are
# shipped in share/kivora/screenshots and published under this address.
set(KIVORA_SCREENSHOT_URL "${PROJECT_HOMEPAGE_URL}/screenshots" CACHE STRING
    "Where the metainfo's screenshots are published (the files of dist/screenshots)")
# The tour's pictures the metainfo shows, the first as the default.
set(KIVORA_SCREENSHOTS
    "01-menu.png|The menu: pick a game, or dress the child in the shop"
    "02-paint.png|Painting at the craft tables"
    "04-runner.png|The endless run"
    "05-puzzle.png|Dragging puzzle pieces into their boxes")

# The bundled files, staged in the build tree where a built executable looks
# for them (its folder plus KIVORA_ASSET_DIR_FROM_EXE, platform/CMakeLists.txt),
# so the build and an install find them the same way.
get_filename_component(KIVORA_STAGED_ASSET_DIR "${PROJECT_BINARY_DIR}/app/${KIVORA_ASSET_DIR_FROM_EXE}" ABSOLUTE)
add_custom_target(kivora_assets ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${KIVORA_STAGED_ASSET_DIR}
  COMMENT "Staging the bundled files in ${KIVORA_STAGED_ASSET_DIR}")
add_dependencies(kivora kivora_assets)
if(TARGET kivora_platform)
  add_dependencies(kivora_platform kivora_assets)
endif()

# The icon: one drawing (dist/icon/make_icon.cpp), written as SVG and as PNGs
# at the sizes launchers ask for.
add_subdirectory(${KIVORA_DIST_DIR})
set(KIVORA_ICON_DIR ${KIVORA_DIST_BUILD_DIR}/icons/hicolor)
set(icon_files ${KIVORA_ICON_DIR}/scalable/apps/${KIVORA_APP_ID}.svg)
set(icon_commands
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KIVORA_ICON_DIR}/scalable/apps
    COMMAND kivora_make_icon svg ${KIVORA_ICON_DIR}/scalable/apps/${KIVORA_APP_ID}.svg)
foreach(size 16 24 32 48 64 128 256 512)
  set(folder ${KIVORA_ICON_DIR}/${size}x${size}/apps)
  list(APPEND icon_files ${folder}/${KIVORA_APP_ID}.png)
  list(APPEND icon_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
       COMMAND kivora_make_icon png ${size} ${folder}/${KIVORA_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files} ${icon_commands} DEPENDS kivora_make_icon COMMENT "Drawing the icon" VERBATIM)
add_custom_target(kivora_icon ALL DEPENDS ${icon_files})

# The metainfo, with the version, the release date and the screenshots.
set(KIVORA_METAINFO_SCREENSHOTS "")
set(default " type=\"default\"")
foreach(entry IN LISTS KIVORA_SCREENSHOTS)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 file)
  list(GET parts 1 caption)
  string(APPEND KIVORA_METAINFO_SCREENSHOTS
         "    <screenshot${default}>\n      <caption>${caption}</caption>\n"
         "      <image>${KIVORA_SCREENSHOT_URL}/${file}</image>\n    </screenshot>\n")
  set(default "")
  list(APPEND KIVORA_SCREENSHOT_FILES ${KIVORA_DIST_DIR}/screenshots/${file})
  list(APPEND KIVORA_SCREENSHOT_NAMES ${file})
endforeach()
string(STRIP "${KIVORA_METAINFO_SCREENSHOTS}" KIVORA_METAINFO_SCREENSHOTS)
set(KIVORA_METAINFO_SCREENSHOTS "    ${KIVORA_METAINFO_SCREENSHOTS}")
configure_file(${KIVORA_DIST_DIR}/${KIVORA_APP_ID}.metainfo.xml.in
               ${KIVORA_DIST_BUILD_DIR}/${KIVORA_APP_ID}.metainfo.xml @ONLY)

# The man page, made by help2man from `kivora --help` and `kivora --version`.
find_program(KIVORA_HELP2MAN help2man)
find_program(KIVORA_GZIP gzip)
set(KIVORA_MAN_PAGE ${KIVORA_DIST_BUILD_DIR}/kivora.6.gz)
if(KIVORA_HELP2MAN AND KIVORA_GZIP)
  add_custom_command(
    OUTPUT ${KIVORA_MAN_PAGE}
    COMMAND ${KIVORA_HELP2MAN} --no-info --section=6 --name=${PROJECT_DESCRIPTION}
            --output=${KIVORA_DIST_BUILD_DIR}/kivora.6 $<TARGET_FILE:kivora>
    COMMAND ${KIVORA_GZIP} -9nf ${KIVORA_DIST_BUILD_DIR}/kivora.6
    DEPENDS kivora
    COMMENT "Writing the man page from kivora --help"
    VERBATIM)
  add_custom_target(kivora_man ALL DEPENDS ${KIVORA_MAN_PAGE})
else()
  message(WARNING "help2man or gzip not found: no man page (install debian-packages.txt)")
endif()

# The package's documents: the changelog (Debian's format, its top entry the
# version above), the machine-readable copyright file and the scripting guide.
set(KIVORA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/kivora-kids)
file(STRINGS ${KIVORA_DIST_DIR}/changelog changelogTop LIMIT_COUNT 1)
if(NOT changelogTop MATCHES "^kivora-kids \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "dist/changelog begins '${changelogTop}': give version ${PROJECT_VERSION} its entry first")
endif()
set(KIVORA_CHANGELOG ${KIVORA_DIST_BUILD_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${KIVORA_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E copy ${KIVORA_DIST_DIR}/changelog ${KIVORA_DIST_BUILD_DIR}/changelog
  COMMAND gzip -9nf ${KIVORA_DIST_BUILD_DIR}/changelog
  DEPENDS ${KIVORA_DIST_DIR}/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(kivora_changelog ALL DEPENDS ${KIVORA_CHANGELOG})

# The pictures of the metainfo come from the game's own offscreen tour:
# `cmake --build build --target kivora_screenshots` plays it and refreshes
# dist/screenshots (then commit them).
list(JOIN KIVORA_SCREENSHOT_NAMES "," screenshot_names)
add_custom_target(kivora_screenshots
  COMMAND ${CMAKE_COMMAND} -DKIVORA=$<TARGET_FILE:kivora> -DOUT_DIR=${KIVORA_DIST_DIR}/screenshots
          -DKEEP=${screenshot_names}
          -DWORK_DIR=${PROJECT_BINARY_DIR}/screenshot-tour -P ${PROJECT_SOURCE_DIR}/cmake/tour_pictures.cmake
  DEPENDS kivora
  COMMENT "Playing the offscreen tour for the metainfo's screenshots"
  VERBATIM)

install(TARGETS kivora RUNTIME DESTINATION ${KIVORA_INSTALL_GAMESDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kivora)
install(FILES ${KIVORA_SCREENSHOT_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/kivora/screenshots)
# The launcher entry and the metainfo are installed with their translations
# merged in (cmake/translations.cmake).
install(DIRECTORY ${KIVORA_DIST_BUILD_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
if(TARGET kivora_man)
  install(FILES ${KIVORA_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
install(FILES ${KIVORA_CHANGELOG} ${KIVORA_DIST_DIR}/copyright ${PROJECT_SOURCE_DIR}/docs/scenarios.md
        DESTINATION ${KIVORA_DOC_DIR})

# The Debian package. dpkg-shlibdeps finds the shared libraries kivora links;
# what it loads by other means is listed by hand: the Mesa drivers that draw
# the window and the offscreen pictures, and the fonts of the labels
# (window/text_cache.cpp).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kivora-kids)
set(CPACK_PACKAGE_VENDOR "The Kivora Kids team")
set(CPACK_PACKAGE_CONTACT "The Kivora Kids team <team@kivora.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dress-up and six mini-games for children aged 3 to 7")
# Lines of at most 80 characters, as Debian's tools read descriptions.
set(CPACK_PACKAGE_DESCRIPTION
    "A child picks a girl or a boy, dresses them in the clothes shop and plays\nsix mini-games: construction, decoration, paint, park, puzzle and runner.\nNothing needs reading, and progress is saved the moment it happens.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A game, so its program is in /usr/games (above).
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl-mesa0, libgl1-mesa-dri, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-comfortaa")
include(CPack)
