# Writes the site's service worker (sw.js, from sw.js.in) with the list of
# files it keeps for offline play and a version made from their contents: a
# new build with any file changed is a new worker, which replaces the old
# files; an unchanged build keeps them. Run by the build as
#   cmake -DSITE=<site folder> -DTEMPLATE=<sw.js.in> -P files.cmake
cmake_minimum_required(VERSION 3.20)
set(kept index.html kivora.js kivora.wasm kivora.data manifest.webmanifest remote_config.json icon.svg
         icon-192.png icon-512.png)
set(hashes "")
set(list "\"./\"")
foreach(f IN LISTS kept)
  if(NOT EXISTS ${SITE}/${f})
    message(FATAL_ERROR "files.cmake: ${SITE}/${f} is missing")
  endif()
  file(SHA256 ${SITE}/${f} h)
  string(APPEND hashes "${f}:${h}\n")
  string(APPEND list ", \"${f}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 KIVORA_SITE_VERSION)
set(KIVORA_SITE_FILES "${list}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
