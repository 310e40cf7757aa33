# `cmake --install` into a fresh DESTDIR, stripped as the package is, and a
# check that every installed file is there and that the installed kivora has
# no path into the source or the build tree.
#   cmake -DBUILD_DIR=<build> [-DSOURCE_DIR=<tree>] -DDESTDIR=<dir> -DPREFIX=/usr -DAPP_ID=<id> -P install_into_destdir.cmake
file(REMOVE_RECURSE "${DESTDIR}")
set(ENV{DESTDIR} "${DESTDIR}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}" --strip
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()

set(root "${DESTDIR}${PREFIX}")
set(expected
    games/kivora
    share/kivora/remote_config.json
    share/doc/kivora-kids/changelog.gz
    share/doc/kivora-kids/copyright
    share/doc/kivora-kids/scenarios.md
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/man/man6/kivora.6.gz)
foreach(size 16 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
set(missing)
foreach(file IN LISTS expected)
  if(NOT EXISTS "${root}/${file}")
    list(APPEND missing ${file})
  endif()
endforeach()
file(GLOB screenshots "${root}/share/kivora/screenshots/*.png")
if(NOT screenshots)
  list(APPEND missing "share/kivora/screenshots/*.png")
endif()
if(missing)
  message(FATAL_ERROR "not installed: ${missing}")
endif()

# Every screenshot the metainfo names is one that is shipped.
file(READ "${root}/share/metainfo/${APP_ID}.metainfo.xml" metainfo)
string(REGEX MATCHALL "<image>[^<]*</image>" images "${metainfo}")
if(NOT images)
  message(FATAL_ERROR "the metainfo shows no screenshot")
endif()
foreach(image IN LISTS images)
  string(REGEX REPLACE "^.*/([^/<]+)</image>$" "\\1" name "${image}")
  if(NOT EXISTS "${root}/share/kivora/screenshots/${name}")
    message(FATAL_ERROR "the metainfo shows ${name}, which is not installed")
  endif()
endforeach()

# The build folder's and the source tree's paths appear nowhere in the
# installed executable (the build maps them away: -ffile-prefix-map).
foreach(tree ${BUILD_DIR} ${SOURCE_DIR})
  string(LENGTH "${tree}" length)
  file(STRINGS "${root}/games/kivora" texts LENGTH_MINIMUM ${length})
  string(FIND "${texts}" "${tree}" at)
  if(NOT at EQUAL -1)
    string(SUBSTRING "${texts}" ${at} 200 hit)
    message(FATAL_ERROR "the installed kivora holds a path into ${tree}: ${hit}")
  endif()
endforeach()
