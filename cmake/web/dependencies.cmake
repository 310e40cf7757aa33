# The web build's C and C++ libraries, built from Debian 12's own sources
# with the emscripten toolchain, once, and kept in the build folder:
#
#   <build>/deps/sources/<package>/   what `apt-get source <package>` unpacked
#   <build>/deps/build/<name>/        each library's own build folder
#   <build>/deps/prefix/              what they install: include/, lib/
#   <build>/deps/prefix/stamps/<name> written once <name> is installed
#
# A library whose stamp is there is not built again; delete the stamp (or the
# deps folder) to rebuild it. This runs while the game's build is configured
# (emcmake cmake ...), so the game's targets can link what it made. Needs a
# deb-src entry for bookworm (cmake/web/debian-sources.sources) and
# dpkg-dev; emscripten's own ports, which download at build time, are never
# used. Header-only libraries (GLM, nlohmann-json, toml++) come from their
# Debian -dev packages, linked into the prefix so that no host include folder
# (/usr/include) reaches the emscripten compiler.
#
# It defines the targets the desktop build gets from find_package and
# pkg-config, under the same names: SQLite::SQLite3, PkgConfig::BULLET,
# CURL::libcurl (its URL reader), glm::glm, nlohmann_json::nlohmann_json,
# Threads::Threads (empty: the web
# build has no threads), PkgConfig::KIVORA_SDL2, PkgConfig::KIVORA_SDL2_TTF,
# PkgConfig::KIVORA_GLESV2 (WebGL, from emscripten's own library), PNG::PNG
# and ZLIB::ZLIB; and KIVORA_TOMLPLUSPLUS_INCLUDE_DIR.

set(KIVORA_WEB_DEPS "${CMAKE_BINARY_DIR}/deps" CACHE PATH "Where the web build's dependencies are unpacked, built and installed")
set(KIVORA_WEB_DEPS_JOBS "" CACHE STRING "Parallel jobs for building the web dependencies (empty: every core)")
set(_deps_prefix "${KIVORA_WEB_DEPS}/prefix")
file(MAKE_DIRECTORY "${_deps_prefix}/include" "${_deps_prefix}/lib" "${_deps_prefix}/stamps")
if(KIVORA_WEB_DEPS_JOBS)
  set(_deps_jobs ${KIVORA_WEB_DEPS_JOBS})
else()
  cmake_host_system_information(RESULT _deps_jobs QUERY NUMBER_OF_LOGICAL_CORES)
endif()
# Optimised for size and speed alike; assertions off, as in Debian's builds.
set(_deps_flags "-O2 -DNDEBUG")

# The source folder of Debian's source package `package` (its top folder,
# "<package>-<version>"), fetched and unpacked with Debian's patches applied
# the first time. Sets ${out}.
function(kivora_debian_source package out)
  set(where "${KIVORA_WEB_DEPS}/sources/${package}")
  file(GLOB unpacked LIST_DIRECTORIES true "${where}/${package}-*")
  list(FILTER unpacked EXCLUDE REGEX "\\.(dsc|tar\\..*|asc)$")
  if(NOT unpacked)
    file(MAKE_DIRECTORY "${where}")
    message(STATUS "web dependencies: apt-get source ${package}")
    execute_process(COMMAND apt-get source --only-source ${package}
                    WORKING_DIRECTORY "${where}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
    file(GLOB unpacked LIST_DIRECTORIES true "${where}/${package}-*")
    list(FILTER unpacked EXCLUDE REGEX "\\.(dsc|tar\\..*|asc)$")
    if(NOT rc EQUAL 0 OR NOT unpacked)
      message(FATAL_ERROR "web dependencies: `apt-get source ${package}` failed:\n${err}\n"
                          "apt needs a deb-src entry for bookworm (as root: cp ${PROJECT_SOURCE_DIR}/cmake/web/debian-sources.sources "
                          "/etc/apt/sources.list.d/kivora-deb-src.sources && apt-get update) and dpkg-dev.")
    endif()
  endif()
  list(GET unpacked 0 dir)
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

# One library's settings for its lane (cmake/web/build_lane.cmake): its
# source folder and the arguments of its configure step; BEFORE: a shell
# command run first in its build folder.
function(kivora_web_library name source)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "BEFORE" "")
  set(text "set(SOURCE [==[${source}]==])\nset(BEFORE [==[${arg_BEFORE}]==])\nset(ARGS \"\")\n")
  foreach(a IN LISTS arg_UNPARSED_ARGUMENTS)
    string(APPEND text "list(APPEND ARGS [==[${a}]==])\n")
  endforeach()
  file(WRITE "${KIVORA_WEB_DEPS}/build/${name}.args.cmake" "${text}")
endfunction()

file(MAKE_DIRECTORY "${KIVORA_WEB_DEPS}/build")
foreach(package zlib libpng1.6 freetype harfbuzz libsdl2 libsdl2-ttf bullet curl sqlite3)
  string(MAKE_C_IDENTIFIER "${package}" id)
  kivora_debian_source(${package} _src_${id})
endforeach()

# zlib and libpng: pictures (PNG files, and FreeType's colour glyphs).
kivora_web_library(zlib "${CMAKE_CURRENT_LIST_DIR}/zlib" "-DZLIB_SOURCE=${_src_zlib}")
kivora_web_library(libpng "${_src_libpng1_6}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
                   -DPNG_HARDWARE_OPTIMIZATIONS=OFF "-DZLIB_ROOT=${_deps_prefix}")
# FreeType (with PNG for the colour emoji), then HarfBuzz over it.
kivora_web_library(freetype "${_src_freetype}" -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DFT_DISABLE_BZIP2=ON
                   -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON "-DZLIB_ROOT=${_deps_prefix}")
kivora_web_library(harfbuzz "${_src_harfbuzz}" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
                   -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_INTROSPECTION=OFF
                   -DHB_BUILD_TESTS=OFF)
# SDL2: window, events, Web Audio; no threads. Then SDL2_ttf over FreeType and HarfBuzz.
kivora_web_library(sdl2 "${_src_libsdl2}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
                   -DSDL_THREADS=OFF)
kivora_web_library(sdl2_ttf "${_src_libsdl2_ttf}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
                   "-DSDL2_DIR=${_deps_prefix}/lib/cmake/SDL2" "-DZLIB_ROOT=${_deps_prefix}")
# Bullet's collision and rigid bodies, single precision as Debian's libbullet-dev.
kivora_web_library(bullet "${_src_bullet}" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF
                   -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF
                   -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF)
# libcurl, for its URL reader only (platform/url.cpp reads links and file:
# URLs with it on both builds): no protocol but HTTP, no TLS, no resolver
# thread. The browser's fetch does the web build's requests.
kivora_web_library(curl "${_src_curl}" -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DCURL_ENABLE_SSL=OFF
                   -DCURL_USE_OPENSSL=OFF -DHTTP_ONLY=ON -DENABLE_THREADED_RESOLVER=OFF -DUSE_LIBIDN2=OFF
                   -DCURL_USE_LIBSSH2=OFF -DCURL_ZLIB=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF
                   -DCURL_USE_LIBPSL=OFF -DENABLE_UNIX_SOCKETS=OFF -DCURL_DISABLE_COOKIES=ON
                   -DCURL_DISABLE_PROXY=ON -DCURL_CA_PATH=none -DCURL_CA_BUNDLE=none -DCURL_DISABLE_LDAP=ON
                   -DPICKY_COMPILER=OFF)
# SQLite: Debian ships the full source tree; its makefile (run first, with the
# host's compiler and tclsh) writes the amalgamation, which our small project
# (cmake/web/sqlite) builds.
kivora_web_library(sqlite3 "${CMAKE_CURRENT_LIST_DIR}/sqlite"
                   "-DSQLITE_AMALGAMATION=${KIVORA_WEB_DEPS}/build/sqlite3/amalgamation"
                   BEFORE "mkdir -p amalgamation && cd amalgamation && CC=cc '${_src_sqlite3}/configure' --disable-tcl && make -j${_deps_jobs} sqlite3.c")

# Four lanes side by side: most of the time goes to the libraries' configure
# checks, each one compiler run after another, so lanes keep every core busy.
# A lane's libraries build in order (each needs those before it); SDL2_ttf
# needs the first two lanes, so it goes last, alone.
set(_lanes "zlib,libpng,freetype,harfbuzz" "sdl2" "curl" "bullet,sqlite3" "sdl2_ttf")
set(_pending "")
foreach(lane IN LISTS _lanes)
  string(REPLACE "," ";" names "${lane}")
  foreach(name IN LISTS names)
    if(NOT EXISTS "${_deps_prefix}/stamps/${name}")
      list(APPEND _pending ${name})
    endif()
  endforeach()
endforeach()
if(_pending)
  list(JOIN _pending ", " _pending_text)
  message(STATUS "web dependencies: building ${_pending_text} (once; kept in ${KIVORA_WEB_DEPS})")
  set(_lane_command ${CMAKE_COMMAND} "-DDEPS=${KIVORA_WEB_DEPS}" "-DTOOLCHAIN=${CMAKE_TOOLCHAIN_FILE}"
                    "-DGENERATOR=${CMAKE_GENERATOR}" "-DJOBS=${_deps_jobs}" "-DFLAGS=${_deps_flags}")
  # execute_process runs its COMMANDs at the same time (as a pipeline; the
  # lanes read nothing and write only their logs).
  set(_commands "")
  foreach(lane IN LISTS _lanes)
    if(NOT lane STREQUAL "sdl2_ttf")
      string(REPLACE "," "\\;" names "${lane}")
      list(APPEND _commands COMMAND ${_lane_command} "-DLANE=${names}" -P "${CMAKE_CURRENT_LIST_DIR}/build_lane.cmake")
    endif()
  endforeach()
  execute_process(${_commands})
  execute_process(COMMAND ${_lane_command} -DLANE=sdl2_ttf -P "${CMAKE_CURRENT_LIST_DIR}/build_lane.cmake")
  foreach(name IN LISTS _pending)
    if(NOT EXISTS "${_deps_prefix}/stamps/${name}")
      message(FATAL_ERROR "web dependencies: ${name} did not build; its logs are ${KIVORA_WEB_DEPS}/build/${name}.log*")
    endif()
  endforeach()
endif()

# The header-only libraries, from Debian's -dev packages.
foreach(_header_only glm nlohmann toml++)
  if(NOT EXISTS "/usr/include/${_header_only}")
    message(FATAL_ERROR "web dependencies: /usr/include/${_header_only} is missing (libglm-dev, nlohmann-json3-dev, libtomlplusplus-dev)")
  endif()
  if(NOT EXISTS "${_deps_prefix}/include/${_header_only}")
    file(CREATE_LINK "/usr/include/${_header_only}" "${_deps_prefix}/include/${_header_only}" SYMBOLIC)
  endif()
endforeach()

# The targets, named as the desktop build finds them.
function(_kivora_web_target name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBS;INCLUDES;LINK")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(paths "")
  foreach(lib IN LISTS arg_LIBS)
    list(APPEND paths "${_deps_prefix}/lib/lib${lib}.a")
  endforeach()
  set(includes "${_deps_prefix}/include")
  foreach(dir IN LISTS arg_INCLUDES)
    list(APPEND includes "${_deps_prefix}/include${dir}")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${paths};${arg_LINK}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

_kivora_web_target(ZLIB::ZLIB LIBS z)
_kivora_web_target(PNG::PNG LIBS png16 LINK ZLIB::ZLIB)
_kivora_web_target(SQLite::SQLite3 LIBS sqlite3)
_kivora_web_target(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath INCLUDES /bullet)
_kivora_web_target(CURL::libcurl LIBS curl)
_kivora_web_target(glm::glm)
_kivora_web_target(nlohmann_json::nlohmann_json)
_kivora_web_target(Threads::Threads)
set(KIVORA_TOMLPLUSPLUS_INCLUDE_DIR "${_deps_prefix}/include")
_kivora_web_target(PkgConfig::KIVORA_SDL2 LIBS SDL2 INCLUDES /SDL2)
_kivora_web_target(PkgConfig::KIVORA_SDL2_TTF LIBS SDL2_ttf freetype harfbuzz INCLUDES /SDL2 /freetype2
                   LINK PNG::PNG ZLIB::ZLIB)
# WebGL 2 as OpenGL ES 3 (emscripten's own GL library, chosen by link flags).
_kivora_web_target(PkgConfig::KIVORA_GLESV2)
set_target_properties(PkgConfig::KIVORA_GLESV2 PROPERTIES INTERFACE_LINK_OPTIONS "-sMAX_WEBGL_VERSION=2;-sMIN_WEBGL_VERSION=2")
