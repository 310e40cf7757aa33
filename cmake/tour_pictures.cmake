# Plays the game's offscreen tour (kivora with no display) on a fresh save in
# WORK_DIR and copies the pictures named in KEEP (by comma) into OUT_DIR.
#   cmake -DKIVORA=<kivora> -DWORK_DIR=<dir> -DOUT_DIR=<dir> -DKEEP=01-menu.png,... -P tour_pictures.cmake
if(NOT KIVORA OR NOT WORK_DIR OR NOT OUT_DIR OR NOT KEEP)
  message(FATAL_ERROR "usage: cmake -DKIVORA=<kivora> -DWORK_DIR=<dir> -DOUT_DIR=<dir> -DKEEP=<names> -P tour_pictures.cmake")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(
  # In English: its line naming the pictures' folder is read below.
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY "TMPDIR=${WORK_DIR}" LC_ALL=C
          "${KIVORA}" --save-file "${WORK_DIR}/save.db" "--tour-pictures=${WORK_DIR}/pictures"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "pictures of the tour go to ([^\n]+)")
  message(FATAL_ERROR "the tour did not play offscreen (exit ${rc}):\n${out}\n${err}")
endif()
set(folder "${CMAKE_MATCH_1}")
string(REPLACE "," ";" names "${KEEP}")
file(MAKE_DIRECTORY "${OUT_DIR}")
foreach(name IN LISTS names)
  if(NOT EXISTS "${folder}/${name}")
    message(FATAL_ERROR "the tour saved no ${name} (its pictures are in ${folder})")
  endif()
  file(COPY "${folder}/${name}" DESTINATION "${OUT_DIR}")
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
message(STATUS "${KEEP} copied from the tour to ${OUT_DIR}")
