# Copies an installed tree far from the build tree, gives the copy its own
# remote configuration, and plays the offscreen tour from the copy's kivora:
# the tour must finish, read the copy's configuration (so the bundled files
# are found beside the executable, not in the build tree) and, where the
# window is built, save its pictures where --tour-pictures says. The tour
# leaves nothing in the temporary folder and no analytics among the
# player's files.
#   cmake -DROOT=<installed prefix> -DPICTURES=ON|OFF -DVERSION_TEXT=<text> -P play_installed_tour.cmake
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(tmp "$ENV{TMPDIR}")
else()
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 10 suffix)
set(copy "${tmp}/kivora-installed-${suffix}")
file(MAKE_DIRECTORY "${copy}/home" "${copy}/tmp" "${copy}/pictures")
file(COPY "${ROOT}/" DESTINATION "${copy}/prefix")
# The build tree's copy answers 0; only this file answers 3 (below the
# version's last digit, so the boot goes on to the menu).
file(WRITE "${copy}/prefix/share/kivora/remote_config.json" "{\"appVersion\": 3}\n")

set(run ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY "HOME=${copy}/home"
        "XDG_DATA_HOME=${copy}/home/.local/share" "TMPDIR=${copy}/tmp")
execute_process(COMMAND ${run} "${copy}/prefix/games/kivora" --version WORKING_DIRECTORY "${copy}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE version)
if(NOT rc EQUAL 0 OR NOT version STREQUAL "${VERSION_TEXT}\n")
  file(REMOVE_RECURSE "${copy}")
  message(FATAL_ERROR "kivora --version exited ${rc} saying '${version}', expected '${VERSION_TEXT}'")
endif()

execute_process(COMMAND ${run} "${copy}/prefix/games/kivora" "--tour-pictures=${copy}/pictures"
                WORKING_DIRECTORY "${copy}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
file(GLOB pictures "${copy}/pictures/*.png")
list(LENGTH pictures pictureCount)
file(GLOB leftInTmp "${copy}/tmp/*")
file(GLOB_RECURSE playerFiles LIST_DIRECTORIES false "${copy}/home/*")
file(REMOVE_RECURSE "${copy}")

if(NOT rc EQUAL 0 OR NOT out MATCHES "tour done")
  message(FATAL_ERROR "the installed kivora did not finish its tour (exit ${rc})")
endif()
if(NOT out MATCHES "remote appVersion: 3\n")
  message(FATAL_ERROR "the installed kivora did not read the remote configuration installed beside it")
endif()
if(leftInTmp)
  message(FATAL_ERROR "the tour left ${leftInTmp} in the temporary folder")
endif()
foreach(file IN LISTS playerFiles)
  if(NOT file MATCHES "/save\\.db(-wal|-shm|\\.lock)?$")
    message(FATAL_ERROR "the tour wrote ${file} among the player's files (only the save and its lock belong there)")
  endif()
endforeach()
# A picture of the menu and one of each of the six games.
if(PICTURES AND NOT pictureCount EQUAL 7)
  message(FATAL_ERROR "the tour saved ${pictureCount} pictures, expected 7")
endif()
