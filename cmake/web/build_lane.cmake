# Builds the web dependencies of one lane, in order, each with the emscripten
# toolchain into the prefix (cmake/web/dependencies.cmake runs the lanes side
# by side). Each library's settings are in <deps>/build/<name>.args.cmake,
# written by dependencies.cmake: SOURCE, ARGS and optionally BEFORE (a shell
# command run first, in the library's build folder).
#   cmake -DLANE=zlib,libpng -DDEPS=<deps> -DTOOLCHAIN=<file> -DGENERATOR=<name> -DJOBS=<n>
#         -DFLAGS=<flags> -P build_lane.cmake
# Writes <deps>/prefix/stamps/<name> for each library built, or
# <deps>/build/<name>.failed and stops.
cmake_minimum_required(VERSION 3.20)
set(prefix "${DEPS}/prefix")
string(REPLACE "," ";" LANE "${LANE}")
foreach(name IN LISTS LANE)
  set(stamp "${prefix}/stamps/${name}")
  if(EXISTS "${stamp}")
    continue()
  endif()
  set(SOURCE "")
  set(ARGS "")
  set(BEFORE "")
  include("${DEPS}/build/${name}.args.cmake")
  set(build "${DEPS}/build/${name}")
  set(log "${DEPS}/build/${name}.log")
  file(REMOVE "${DEPS}/build/${name}.failed")
  file(REMOVE_RECURSE "${build}")
  file(MAKE_DIRECTORY "${build}")
  set(rc 0)
  if(BEFORE)
    execute_process(COMMAND sh -c "${BEFORE}" WORKING_DIRECTORY "${build}" RESULT_VARIABLE rc
                    OUTPUT_FILE "${log}.before" ERROR_FILE "${log}.before.err")
  endif()
  if(rc EQUAL 0)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -S "${SOURCE}" -B "${build}" -G "${GENERATOR}" "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}"
              -DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=${FLAGS}" "-DCMAKE_CXX_FLAGS_RELEASE=${FLAGS}"
              "-DCMAKE_INSTALL_PREFIX=${prefix}" "-DCMAKE_PREFIX_PATH=${prefix}" "-DCMAKE_FIND_ROOT_PATH=${prefix}"
              -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW -Wno-dev ${ARGS}
      RESULT_VARIABLE rc OUTPUT_FILE "${log}" ERROR_FILE "${log}.err")
  endif()
  if(rc EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} --build "${build}" --parallel ${JOBS} RESULT_VARIABLE rc
                    OUTPUT_FILE "${log}.build" ERROR_FILE "${log}.build.err")
  endif()
  if(rc EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} --install "${build}" RESULT_VARIABLE rc OUTPUT_FILE "${log}.install"
                    ERROR_FILE "${log}.install.err")
  endif()
  if(NOT rc EQUAL 0)
    file(WRITE "${DEPS}/build/${name}.failed" "${rc}\n")
    return()
  endif()
  file(WRITE "${stamp}" "${SOURCE}\n")
endforeach()
