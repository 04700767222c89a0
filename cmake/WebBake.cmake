# The browser build's baked data (included only under Emscripten, before the resources are
# embedded): the font's distance atlas, made at build time by a small tool compiled with the
# host's C++ compiler, so the page ships neither the font nor the work of reading it.
# Sets MM_FONT_ATLAS_FILE to the baked atlas (empty without the font or a host compiler).
set(MM_FONT_ATLAS_FILE "")
if(NOT MM_FONT_FILE)
  return()
endif()
find_program(MM_HOST_CXX NAMES c++ g++ clang++ PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  DOC "The host's C++ compiler, for the tools the browser build runs while it builds")
if(NOT MM_HOST_CXX)
  message(WARNING "No host C++ compiler: the browser page ships the font and builds its atlas at start-up")
  return()
endif()

set(_mm_bake_dir "${CMAKE_BINARY_DIR}/bake")
set(_mm_bake_tool "${_mm_bake_dir}/bake-font-atlas")
set(_mm_bake_sources
  "${CMAKE_SOURCE_DIR}/web/bake/BakeFontAtlas.cpp"
  "${CMAKE_SOURCE_DIR}/src/platform/render/FontAtlas.cpp"
  "${CMAKE_SOURCE_DIR}/src/platform/render/DistanceCoder.cpp"
  "${CMAKE_SOURCE_DIR}/src/platform/resources/Resources.cpp"
  "${CMAKE_SOURCE_DIR}/src/platform/Log.cpp"
  "${CMAKE_SOURCE_DIR}/src/platform/ProcessState.cpp")
add_custom_command(OUTPUT "${_mm_bake_tool}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${_mm_bake_dir}"
  COMMAND "${MM_HOST_CXX}" -std=c++20 -O2 "-I${CMAKE_SOURCE_DIR}/src" -DGLM_FORCE_RADIANS -DGLM_ENABLE_EXPERIMENTAL
          ${_mm_bake_sources} -o "${_mm_bake_tool}"
  DEPENDS ${_mm_bake_sources} "${CMAKE_SOURCE_DIR}/src/platform/render/FontAtlas.h"
          "${CMAKE_SOURCE_DIR}/src/platform/render/DistanceCoder.h"
  COMMENT "Building the font atlas baker with the host compiler" VERBATIM)
# Distances in 5 bits: a step is a quarter of an atlas pixel, so no edge moves by more than an
# eighth of one, under half a screen pixel on the largest letters the screens show at device
# scale 3, and the atlas packs into 40% fewer bytes than at 8 bits (2.8 KB less than 6). (The
# setting was MM_FONT_ATLAS_DISTANCE_BITS at 6: a new name, so build trees made then take 5.)
set(MM_FONT_ATLAS_BITS 5 CACHE STRING "Bits of each distance the browser build's font atlas keeps (1 to 8)")
set(MM_FONT_ATLAS_FILE "${_mm_bake_dir}/font-atlas.bin")
add_custom_command(OUTPUT "${MM_FONT_ATLAS_FILE}"
  COMMAND "${_mm_bake_tool}" "${MM_FONT_FILE}" "${MM_FONT_ATLAS_FILE}" "${MM_FONT_ATLAS_BITS}"
  DEPENDS "${_mm_bake_tool}" "${MM_FONT_FILE}"
  COMMENT "Baking the font atlas" VERBATIM)
