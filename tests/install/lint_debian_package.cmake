# lintian on the package that debian_package_lists_its_dependencies made:
# it must report no error (its exit code says so; warnings are printed).
#   cmake -DLINTIAN=<lintian> -DPACKAGE_DIR=<dir> -P lint_debian_package.cmake
file(GLOB debs "${PACKAGE_DIR}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${PACKAGE_DIR}, found ${count}: ${debs}")
endif()
execute_process(COMMAND "${LINTIAN}" --fail-on error "${debs}" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lintian reports errors in ${debs} (exit ${rc})")
endif()
