# The browser build: the whole game, the SDL backend's renderer, text, sound and input, and the
# web backend (src/platform/web), compiled by emscripten against the SDL web stack that
# scripts/web-sdl-stack builds. Read by src/platform/web/CMakeLists.txt under emcmake; the
# result is one folder of static files, ${LUMI_SITE_DIR}.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "the web build needs emscripten: configure it with emcmake (scripts/web-build does)")
endif()

# -O3 makes emcc minify the wasm's import names, which Debian's binaryen does not do to match:
# the page then fails to instantiate the module ("Import #0 env: module is not an object").
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

set(LUMI_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
cmake_path(NORMAL_PATH LUMI_ROOT)
set(LUMI_SDL_STACK "" CACHE PATH "prefix of the SDL web stack (scripts/web-sdl-stack)")
set(LUMI_APP_ID "jp.lumipo.game" CACHE STRING "application id: names the save record")
# Empty: the game's own site, which carries the maker's pages (named apart from the desktop's
# LUMI_WEB_HOST, so that a folder configured before keeps no host of its own by accident).
set(LUMI_BROWSER_WEB_HOST "" CACHE STRING "the maker's web host (ad, landing, privacy, review pages); empty: the game's own origin")
set(LUMI_STORE_HOST "play.google.com" CACHE STRING "the Android store host")
set(LUMI_STORE_PACKAGE "jp.lumipo.game" CACHE STRING "the app's store package id")
set(LUMI_SHARE_HOST "twitter.com" CACHE STRING "Twitter's web share host")
set(LUMI_SITE_DIR ${CMAKE_BINARY_DIR}/site)

if(NOT LUMI_SDL_STACK OR NOT EXISTS ${LUMI_SDL_STACK}/lib/libSDL2.a)
  message(FATAL_ERROR "LUMI_SDL_STACK must name the prefix that scripts/web-sdl-stack built")
endif()
list(APPEND CMAKE_PREFIX_PATH ${LUMI_SDL_STACK})
list(APPEND CMAKE_FIND_ROOT_PATH ${LUMI_SDL_STACK})
# SDL2_image's package asks for the libraries of every format it could have been built with;
# ours decodes PNG and JPEG with its bundled stb_image, so these stand in empty.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)
set(JPEG_FOUND TRUE)
set(PNG_FOUND TRUE)
# Named outright: emscripten's sysroot has an SDL2 package of its own, the port that downloads.
foreach(pkg SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  set(${pkg}_DIR ${LUMI_SDL_STACK}/lib/cmake/${pkg} CACHE PATH "" FORCE)
  find_package(${pkg} REQUIRED CONFIG)
endforeach()

# zlib and libqrencode for the transfer code, built by scripts/web-code-libs beside the stack.
set(LUMI_CODE_LIBS ${CMAKE_BINARY_DIR}/../code-libs/prefix CACHE PATH "prefix of scripts/web-code-libs")
if(NOT EXISTS ${LUMI_CODE_LIBS}/lib/libqrencode.a OR NOT EXISTS ${LUMI_CODE_LIBS}/lib/libz.a)
  message(FATAL_ERROR "LUMI_CODE_LIBS must name the prefix that scripts/web-code-libs built")
endif()

# nlohmann/json is header-only: its headers alone join the build, never the host's /usr/include.
find_path(LUMI_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include /usr/local/include
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT LUMI_JSON_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found: run scripts/install-deps")
endif()
file(COPY ${LUMI_JSON_INCLUDE}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/include)

# Everything under src/ but the desktop's entry, its loop, its offscreen screenshots and the
# headless script driver (which parses reals with from_chars, missing from this libc++).
file(GLOB_RECURSE LUMI_WEB_SOURCES CONFIGURE_DEPENDS ${LUMI_ROOT}/src/*.cpp)
list(FILTER LUMI_WEB_SOURCES EXCLUDE REGEX
     "/src/main\\.cpp$|/src/platform/sdl/sdl_(app|snapshot)\\.cpp$|/src/driver/script_driver\\.cpp$")

set(LUMI_STORY_DIR ${LUMI_ROOT}/assets/story)
set(LUMI_STORY_CPP ${CMAKE_BINARY_DIR}/generated/story_lines.cpp)
file(GLOB LUMI_STORY_TEXTS CONFIGURE_DEPENDS ${LUMI_STORY_DIR}/*.txt)
add_custom_command(OUTPUT ${LUMI_STORY_CPP}
  COMMAND ${CMAKE_COMMAND} -DSTORY_DIR=${LUMI_STORY_DIR} -DOUT=${LUMI_STORY_CPP} -P ${LUMI_ROOT}/cmake/story.cmake
  DEPENDS ${LUMI_STORY_TEXTS} ${LUMI_ROOT}/cmake/story.cmake
  COMMENT "embedding the scene lines")

include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)
add_executable(luminapo ${LUMI_WEB_SOURCES} ${LUMI_STORY_CPP} ${LUMI_NEWS_CPP})
set_target_properties(luminapo PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${LUMI_SITE_DIR})
target_include_directories(luminapo PRIVATE ${LUMI_ROOT}/src ${CMAKE_BINARY_DIR}/include ${LUMI_CODE_LIBS}/include)
target_compile_definitions(luminapo PRIVATE
  LUMI_APP_ID="${LUMI_APP_ID}" LUMI_WEB_HOST="${LUMI_BROWSER_WEB_HOST}"
  LUMI_STORE_HOST="${LUMI_STORE_HOST}" LUMI_STORE_PACKAGE="${LUMI_STORE_PACKAGE}"
  LUMI_SHARE_HOST="${LUMI_SHARE_HOST}")
target_compile_options(luminapo PRIVATE -Wall -Wextra -Wpedantic -fwasm-exceptions)
# zlib as scripts/web-code-libs builds it: its names prefixed, clear of FreeType's inflate.
target_compile_definitions(luminapo PRIVATE Z_PREFIX)
target_link_libraries(luminapo PRIVATE
  SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static
  ${LUMI_CODE_LIBS}/lib/libqrencode.a ${LUMI_CODE_LIBS}/lib/libz.a)

# The runtime files as the desktop has them beside its binary (assets/, with the Japanese font
# as assets/font.ttf), packed into luminapo.data and mounted at /assets. Every font in it is cut
# down to the characters the game's sources, texts and pages hold (read again whenever one of
# them changes): the whole Japanese font would be most of the first download.
include(${CMAKE_CURRENT_LIST_DIR}/japanese_font.cmake)
set(LUMI_PACKED ${CMAKE_BINARY_DIR}/packed/assets)
file(GLOB_RECURSE LUMI_ASSET_FILES CONFIGURE_DEPENDS ${LUMI_ROOT}/assets/*)
# Off only for the load benchmark's yardstick, the page as it was before.
option(LUMI_SUBSET_FONTS "cut the shipped fonts to the characters shown" ON)
set(LUMI_SUBSET_COMMAND)
if(LUMI_SUBSET_FONTS)
  set(LUMI_SUBSET_COMMAND COMMAND ${LUMI_ROOT}/scripts/web-subset-fonts ${LUMI_PACKED} ${LUMI_ROOT})
endif()
file(GLOB_RECURSE LUMI_SHOWN_TEXTS CONFIGURE_DEPENDS ${LUMI_ROOT}/src/*.cpp ${LUMI_ROOT}/src/*.hpp
     ${LUMI_ROOT}/web/* ${LUMI_ROOT}/site/*)
# The sounds and the music are no part of the first frame: they lie beside the page under
# assets/, and the page fetches them into the file system once the game runs.
file(GLOB_RECURSE LUMI_LATE_FILES RELATIVE ${LUMI_ROOT}/assets CONFIGURE_DEPENDS
     ${LUMI_ROOT}/assets/*.wav ${LUMI_ROOT}/assets/*.mp3 ${LUMI_ROOT}/assets/*.ogg)
set(LUMI_LATE_COMMANDS COMMAND ${CMAKE_COMMAND} -E rm -rf ${LUMI_SITE_DIR}/assets)
foreach(f ${LUMI_LATE_FILES})
  list(APPEND LUMI_LATE_COMMANDS
    COMMAND ${CMAKE_COMMAND} -E copy ${LUMI_ROOT}/assets/${f} ${LUMI_SITE_DIR}/assets/${f}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${LUMI_PACKED}/${f})
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packed/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${LUMI_PACKED}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMI_ROOT}/assets ${LUMI_PACKED}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${LUMI_PACKED}/story
  ${LUMI_LATE_COMMANDS}
  COMMAND ${CMAKE_COMMAND} -E copy ${LUMI_FONT_FILE} ${LUMI_PACKED}/font.ttf
  ${LUMI_SUBSET_COMMAND}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/packed/stamp
  DEPENDS ${LUMI_ASSET_FILES} ${LUMI_FONT_FILE} ${LUMI_SHOWN_TEXTS} ${LUMI_ROOT}/scripts/web-subset-fonts
  COMMENT "packing the assets, the fonts cut to the characters shown")
add_custom_target(lumi_packed DEPENDS ${CMAKE_BINARY_DIR}/packed/stamp)
add_dependencies(luminapo lumi_packed)

# emcc reads `$` names badly through CMake's quoting, so this list goes in as a file.
file(WRITE ${CMAKE_BINARY_DIR}/library_funcs.json "[\"$autoResumeAudioContext\",\"$dynCall\"]")
target_link_options(luminapo PRIVATE
  -fwasm-exceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_funcs.json"
  "SHELL:--preload-file ${LUMI_PACKED}@/assets")
set_property(TARGET luminapo APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/packed/stamp)

# The page around the canvas.
file(GLOB LUMI_PAGE_FILES CONFIGURE_DEPENDS ${LUMI_ROOT}/web/*.html ${LUMI_ROOT}/web/*.js ${LUMI_ROOT}/web/*.css)
set(LUMI_PAGE_OUT)
foreach(f ${LUMI_PAGE_FILES})
  get_filename_component(n ${f} NAME)
  add_custom_command(OUTPUT ${LUMI_SITE_DIR}/${n}
    COMMAND ${CMAKE_COMMAND} -E copy ${f} ${LUMI_SITE_DIR}/${n}
    DEPENDS ${f})
  list(APPEND LUMI_PAGE_OUT ${LUMI_SITE_DIR}/${n})
endforeach()
add_custom_target(lumi_page ALL DEPENDS ${LUMI_PAGE_OUT})

# The maker's pages (site/) at their own paths in the same folder: the game's own origin serves
# every slot and link.
file(GLOB_RECURSE LUMI_MAKER_PAGES CONFIGURE_DEPENDS ${LUMI_ROOT}/site/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/maker-pages.stamp
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMI_ROOT}/site ${LUMI_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/maker-pages.stamp
  DEPENDS ${LUMI_MAKER_PAGES}
  COMMENT "copying the maker's pages")
add_custom_target(lumi_maker_pages ALL DEPENDS ${CMAKE_BINARY_DIR}/maker-pages.stamp)
