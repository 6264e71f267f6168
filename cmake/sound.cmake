# The desktop's sound: SDL_mixer in a module of its own (luminapo-sound.so beside the binary)
# that the game loads after its first frame, so that the game binary binds none of SDL_mixer's
# codecs and sound servers at start.
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer)
add_library(lumi_sound MODULE ${LUMI_MIXER_SOURCES} ${CMAKE_SOURCE_DIR}/src/platform/sdl/sdl_assets.cpp)
target_link_libraries(lumi_sound PRIVATE PkgConfig::SDL2_MIXER)
# The game's headers only: what the sound calls of the game is inline.
target_include_directories(lumi_sound PRIVATE ${CMAKE_SOURCE_DIR}/src)
set_target_properties(lumi_sound PROPERTIES PREFIX "" OUTPUT_NAME luminapo-sound SUFFIX .so
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
find_package(Threads REQUIRED)
target_link_libraries(lumi_sdl PUBLIC ${CMAKE_DL_LIBS} Threads::Threads)
if(LUMI_SANITIZE)
  # As for the web views (cmake/webkit.cmake): LeakSanitizer's exit check cannot cope with the
  # thread-local storage of libraries loaded with dlopen, so a sanitized build binds SDL_mixer's
  # at start and loads only the module itself after the first frame.
  target_link_libraries(lumi_sdl PUBLIC "-Wl,--push-state,--no-as-needed" PkgConfig::SDL2_MIXER "-Wl,--pop-state")
else()
  target_link_options(lumi_sound PRIVATE -Wl,-z,defs)  # every symbol found at link time
endif()
