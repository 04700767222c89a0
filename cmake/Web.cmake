# Browser build settings (included only under Emscripten): pugixml compiled from Debian's source
# package fetched by scripts/setup-web, and the compile and link flags of the page.
#
# Toolchain notes (Debian emscripten 3.1.6, clang 14):
# - C++20 coroutines need nothing beyond -std=c++20: clang 14 then defines __cpp_coroutines,
#   which is all libc++'s <experimental/coroutine> asks for (-fcoroutines-ts is not needed).
#   That libc++ has no <coroutine>; src/platform/routine/CoroutineCompat.h picks the header.
#   Clang warns that std::experimental::coroutine_traits is deprecated; we silence it below.
# - A C++ throw aborts the page (exception catching is off, the emscripten default). The game
#   throws nothing, and pugixml is built without its XPath engine (the only part of it that
#   throws): the level document is read with XmlPath's child steps, the same on the desktop.
#   Check parse results instead of catching: std::stoi and friends would abort here too.
# - The JS optimizer needs Debian's acorn: run emcc with NODE_PATH=/usr/share/nodejs.
# - We link to .js and ship web/shell.html as index.html: linking to .html fails in its minifier.
# - Debian's closure-compiler package is too old for this emscripten; the npm one of the version
#   emscripten 3.1.6 was made with (web/package.json, installed by scripts/setup-web) minifies the
#   JS glue when it is there (--closure 1). Our JS names the page reads or writes are quoted
#   (window['mmState'], Module['mmFirstFrame']), which closure leaves as they are.
# - JS called from C++ (EM_JS) reaches the shell's hooks as Module['mmFirstFrame'] etc.
if(NOT EMSCRIPTEN)
  return()
endif()

# --- pugixml from the cached Debian source -----------------------------------------------------
# MM_CACHE_DIR, else the machine-wide cache scripts/setup-web fills (/var/cache/meeple-muster),
# else an older per-user cache.
set(_mm_cache_root /var/cache/meeple-muster)
if(DEFINED ENV{MM_CACHE_DIR} AND NOT "$ENV{MM_CACHE_DIR}" STREQUAL "")
  set(_mm_cache_root "$ENV{MM_CACHE_DIR}")
elseif(NOT EXISTS "${_mm_cache_root}/pugixml")
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(_mm_cache_root "$ENV{XDG_CACHE_HOME}/meeple-muster")
  elseif(DEFINED ENV{HOME})
    set(_mm_cache_root "$ENV{HOME}/.cache/meeple-muster")
  endif()
endif()
set(MM_PUGIXML_SRC "${_mm_cache_root}/pugixml" CACHE PATH
  "Debian's pugixml source package: the folder scripts/setup-web fetched into, or the unpacked source itself")

# Either the unpacked source (.../pugixml-1.13) or the folder holding it; the newest version wins.
file(GLOB _mm_pugixml_candidates
  "${MM_PUGIXML_SRC}/src/pugixml.cpp" "${MM_PUGIXML_SRC}/pugixml-*/src/pugixml.cpp")
list(SORT _mm_pugixml_candidates COMPARE NATURAL ORDER DESCENDING)
list(LENGTH _mm_pugixml_candidates _mm_pugixml_count)
if(_mm_pugixml_count EQUAL 0)
  message(FATAL_ERROR
    "pugixml source not found under MM_PUGIXML_SRC=${MM_PUGIXML_SRC}.\n"
    "Run scripts/setup-web (as root) to fetch Debian's source package, or pass "
    "-DMM_PUGIXML_SRC=<folder holding src/pugixml.cpp>.")
endif()
list(GET _mm_pugixml_candidates 0 _mm_pugixml_cpp)
get_filename_component(_mm_pugixml_src_dir "${_mm_pugixml_cpp}" DIRECTORY)
message(STATUS "pugixml for the browser build: ${_mm_pugixml_cpp}")

add_library(pugixml_web STATIC "${_mm_pugixml_cpp}")
# SYSTEM: its warnings are not ours to fix.
target_include_directories(pugixml_web SYSTEM PUBLIC "${_mm_pugixml_src_dir}")
# No XPath engine in the page (about 33 KB of it, gzip): a use of it does not compile here.
target_compile_definitions(pugixml_web PUBLIC PUGIXML_NO_XPATH)
set_target_properties(pugixml_web PROPERTIES CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)

# --- header-only libraries from the host -------------------------------------------------------
# emscripten's sysroot does not see /usr/include, and must not (the host's C library lives there).
# The header-only libraries we use (GLM, stb) are linked one by one into a folder of their own.
set(MM_WEB_HOST_HEADERS "/usr/include/glm;/usr/include/stb" CACHE STRING
  "Header-only library folders from the host that the browser build may include")
set(_mm_host_include "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${_mm_host_include}")
foreach(_mm_dir IN LISTS MM_WEB_HOST_HEADERS)
  get_filename_component(_mm_name "${_mm_dir}" NAME)
  if(NOT IS_DIRECTORY "${_mm_dir}")
    message(FATAL_ERROR "${_mm_dir} is missing: install the Debian package that ships it "
      "(libglm-dev for glm, libstb-dev for stb), e.g. with scripts/setup-web")
  endif()
  file(CREATE_LINK "${_mm_dir}" "${_mm_host_include}/${_mm_name}" SYMBOLIC)
endforeach()

# --- compile options -------------------------------------------------------------------------
if(TARGET mm_engine)
  target_include_directories(mm_engine SYSTEM PUBLIC "${_mm_host_include}")
  target_compile_options(mm_engine PUBLIC -Wno-deprecated-experimental-coroutine)
  if(MM_FONT_ATLAS_FILE)
    target_compile_definitions(mm_engine PRIVATE MM_FONT_ATLAS_ONLY=1)
  endif()
endif()
# Link-time optimisation across the game, pugixml and the resources: the linker drops what the
# page never calls and inlines across files (outside Debug builds, where it only slows linking).
option(MM_WEB_LTO "Link-time optimisation for the browser page" ON)
set(_mm_web_lto "$<$<AND:$<BOOL:${MM_WEB_LTO}>,$<NOT:$<CONFIG:Debug>>>:-flto>")
# Features every current browser has (Chrome 75, Firefox 79, Safari 15 and later): float-to-int
# conversions without a range check around each, sign extension, and memory.fill/copy in one
# instruction. Assertion messages name files from the source tree's root, not the machine's path.
set(MM_WEB_CODE_FLAGS -mnontrapping-fptoint -msign-ext -mbulk-memory)
# -Oz over MinSizeRel's -Os: the code the linker optimises keeps the smallest choice.
foreach(_mm_target mm_engine mm_game mm_web mm_resources pugixml_web meeple-muster)
  if(TARGET ${_mm_target})
    target_compile_options(${_mm_target} PRIVATE ${_mm_web_lto} $<$<CONFIG:MinSizeRel>:-Oz> ${MM_WEB_CODE_FLAGS}
      "-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=")
  endif()
endforeach()

# --- the page --------------------------------------------------------------------------------
set(MM_WEB_EXTRA_LINK_OPTIONS "" CACHE STRING "Link options added to the browser page's own")
# Why these, measured with scripts/web-budget (gzip of js + wasm): -Oz with -flto is the
# smallest; the game's own work is about a millisecond a frame, so size wins over speed.
# FILESYSTEM=0 drops 13 KB of JS: there is no file system in the page at all, so the browser
# build must keep its settings in localStorage (EM_JS) and never call open/mkdir/stat (they fail
# at run time: "SYSCALLS.doMkdir is not a function"). emmalloc saves 3 KB over dlmalloc; a
# steady frame allocates nothing, so its speed does not matter. DYNAMIC_EXECUTION=0 keeps eval
# out, so a strict CSP can serve it. The renderer is plain WebGL 2: no extension is enabled or
# looked up, and GL errors are not tracked in JS. The shell hands the module only what
# INCOMING_MODULE_JS_API lists (our own hooks are read as Module['mm...'], which no tool renames).
# wasm-opt runs its -Oz passes until they stop shrinking the module (--converge: 1.3 KB gzip),
# and inlines every function of at most 5 instructions where -Oz stops at 2: 3.4 KB gzip less,
# 400 fewer functions, and a fifth less of the page's CPU up to its first frame (the browser
# compiles each function on its first call, and its start-up tier makes every call a real one).
# Then the code is flattened and its branches rebuilt (--flatten --rereloop) and shrunk twice
# more with -Oz: the rebuilt control flow folds tighter, 1.1 KB gzip less (177.7 -> 176.6).
# --emit-symbol-map writes meeple-muster.js.symbols (function index to name, for reading a
# phone's stack trace; the page never fetches it) and keeps the names through wasm-opt, whose
# function order then packs 1.1 KB tighter in gzip (measured: 224.6 against 223.5 KB).
# The passes that flatten the code, rebuild its branches and shrink it again: run after the link's
# own -Oz and once more over the linked page (scripts/wasm-post-opt).
set(MM_WASM_SHRINK_PASSES --flatten --rereloop -Oz -Oz)
list(JOIN MM_WASM_SHRINK_PASSES "," _mm_shrink_passes)
set(MM_WEB_LINK_OPTIONS
  -sUSE_WEBGL2=1
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sFILESYSTEM=0
  -sMALLOC=emmalloc
  -sDYNAMIC_EXECUTION=0
  -sSUPPORT_ERRNO=0
  -sTEXTDECODER=2
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sGL_SUPPORT_SIMPLE_ENABLE_EXTENSIONS=0
  -sGL_EXTENSIONS_IN_PREFIXED_FORMAT=0
  -sGL_EMULATE_GLES_VERSION_STRING_FORMAT=0
  -sGL_TRACK_ERRORS=0
  -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0
  "-sINCOMING_MODULE_JS_API=[canvas,arguments,onAbort,print,printErr,instantiateWasm]"
  -sBINARYEN_EXTRA_PASSES=--converge,--always-inline-max-function-size=5,${_mm_shrink_passes}
  --emit-symbol-map
  ${MM_WEB_CODE_FLAGS}
  ${MM_WEB_EXTRA_LINK_OPTIONS})
set(MM_WEB_LINK_OPT_LEVEL "$<IF:$<CONFIG:Debug>,-O0;-g;-sASSERTIONS=1,-Oz;${_mm_web_lto}>")

if(TARGET meeple-muster)
  set_target_properties(meeple-muster PROPERTIES SUFFIX ".js")
  target_link_options(meeple-muster PRIVATE ${MM_WEB_LINK_OPTIONS} "${MM_WEB_LINK_OPT_LEVEL}")
endif()

# One more shrink of the linked page (scripts/wasm-post-opt): 0.85 KB gzip, outside Debug builds.
find_program(MM_WASM_OPT wasm-opt NO_CMAKE_FIND_ROOT_PATH DOC "Binaryen's optimiser, for the page's last shrink")
find_program(MM_NODE node NO_CMAKE_FIND_ROOT_PATH DOC "node, which runs scripts/wasm-post-opt")
if(TARGET meeple-muster AND MM_WASM_OPT AND MM_NODE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_custom_command(TARGET meeple-muster POST_BUILD
    COMMAND "${MM_NODE}" "${CMAKE_SOURCE_DIR}/scripts/wasm-post-opt" "${MM_WASM_OPT}"
            "$<TARGET_FILE_DIR:meeple-muster>/meeple-muster.wasm" ${MM_WASM_SHRINK_PASSES}
    VERBATIM)
endif()

# The closure compiler, when scripts/setup-web installed it into web/node_modules.
find_program(MM_CLOSURE_COMPILER compiler
  PATHS "${CMAKE_SOURCE_DIR}/web/node_modules/google-closure-compiler-linux"
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH DOC "The closure compiler that minifies the page's JavaScript")
if(MM_CLOSURE_COMPILER AND TARGET meeple-muster)
  target_link_options(meeple-muster PRIVATE "$<$<NOT:$<CONFIG:Debug>>:--closure=1>")
  set_property(TARGET meeple-muster PROPERTY RULE_LAUNCH_LINK
    "${CMAKE_COMMAND} -E env EM_CLOSURE_COMPILER=${MM_CLOSURE_COMPILER}")
elseif(TARGET meeple-muster)
  message(STATUS "No closure compiler in web/node_modules (scripts/setup-web): the page's JS is only minified by emcc")
endif()

# The yardstick page (web/minimal): a canvas cleared every frame, with the same tool chain and
# options, that scripts/web-budget measures beside the game. It goes to build/web/minimal/.
add_executable(mm-minimal-webgl EXCLUDE_FROM_ALL "${CMAKE_SOURCE_DIR}/web/minimal/MinimalPage.cpp")
set_target_properties(mm-minimal-webgl PROPERTIES SUFFIX ".js" OUTPUT_NAME minimal
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/minimal")
target_compile_options(mm-minimal-webgl PRIVATE ${_mm_web_lto})
target_link_options(mm-minimal-webgl PRIVATE ${MM_WEB_LINK_OPTIONS} "${MM_WEB_LINK_OPT_LEVEL}")
