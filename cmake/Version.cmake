# The one version of every program, from the project's version and its
# release letter: "3.6/A". Programs include "torvenix/version.h" by linking
# tvx_version; the Debian package takes its own form of it (3.6a).
set(TVX_VERSION "${PROJECT_VERSION}/${TVX_RELEASE_LETTER}")
string(TOLOWER "${PROJECT_VERSION}${TVX_RELEASE_LETTER}" TVX_DEBIAN_VERSION)

set(tvx_generated_dir ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${tvx_generated_dir}/torvenix/version.h @ONLY)
add_library(tvx_version INTERFACE)
target_include_directories(tvx_version INTERFACE ${tvx_generated_dir})
