# `cpack -G DEB` from the build folder, then the package read back with
# dpkg-deb: its name and version, the run-time libraries it depends on, and
# the files a family's install needs.
#   cmake -DBUILD_DIR=<build> -DOUT_DIR=<dir> -DAPP_ID=<id> -DVERSION=<v> -P read_debian_package.cmake
file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}")
get_filename_component(bin "${CMAKE_COMMAND}" DIRECTORY)
execute_process(COMMAND "${bin}/cpack" -G DEB -B "${OUT_DIR}" --config "${BUILD_DIR}/CPackConfig.cmake"
                WORKING_DIRECTORY "${BUILD_DIR}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack -G DEB failed (${rc}):\n${out}\n${err}")
endif()
file(GLOB debs "${OUT_DIR}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages: ${debs}")
endif()

execute_process(COMMAND dpkg-deb --info "${debs}" RESULT_VARIABLE rc OUTPUT_VARIABLE info ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --info cannot read ${debs}: ${err}")
endif()
message("${info}")
if(NOT info MATCHES "\n Package: kivora-kids\n" OR NOT info MATCHES "\n Version: ${VERSION}\n"
   OR NOT info MATCHES "\n Section: games\n")
  message(FATAL_ERROR "the package's name, version or section is wrong")
endif()
if(NOT info MATCHES "\n Depends: ([^\n]+)")
  message(FATAL_ERROR "the package lists no dependencies")
endif()
set(depends "${CMAKE_MATCH_1}")
# The libraries kivora links (found by dpkg-shlibdeps) and what it loads by
# other means (the Mesa drivers, a font).
foreach(package libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0 libcurl4 libpng16-16 libbullet libgl1-mesa-dri
                libegl-mesa0 fonts-dejavu-core)
  if(NOT depends MATCHES "(^|[ ,])${package}")
    message(FATAL_ERROR "the package does not depend on ${package}: ${depends}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb --contents "${debs}" RESULT_VARIABLE rc OUTPUT_VARIABLE contents)
foreach(file usr/games/kivora usr/share/doc/kivora-kids/changelog.gz usr/share/doc/kivora-kids/copyright
             usr/share/doc/kivora-kids/scenarios.md usr/share/kivora/remote_config.json usr/share/applications/${APP_ID}.desktop
             usr/share/metainfo/${APP_ID}.metainfo.xml usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
             usr/share/icons/hicolor/48x48/apps/${APP_ID}.png usr/share/man/man6/kivora.6.gz)
  if(NOT contents MATCHES " \\./${file}\n")
    message(FATAL_ERROR "the package lacks /${file}:\n${contents}")
  endif()
endforeach()
