# The desktop's web views: WebKitGTK inside the SDL window, on X11, in a module of their own
# (luminapo-web-views.so beside the binary) that the game loads when its first page opens; the
# game binary itself links no GTK or WebKit. Optional: a build without it runs the desktop game
# with empty ad slots, as before.
option(LUMI_WEBKIT "show the ad pages on the Linux desktop with WebKitGTK, when it is installed" ON)
set(LUMI_WEBKIT_FOUND OFF)
if(LUMI_WEBKIT AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  pkg_check_modules(WEBKIT QUIET IMPORTED_TARGET webkit2gtk-4.1 gtk+-3.0 x11)
  if(WEBKIT_FOUND)
    set(LUMI_WEBKIT_FOUND ON)
    add_library(lumi_web_views MODULE ${LUMI_WEBKIT_SOURCES})
    pkg_check_modules(SDL2_CORE REQUIRED IMPORTED_TARGET sdl2)
    target_link_libraries(lumi_web_views PRIVATE PkgConfig::WEBKIT PkgConfig::SDL2_CORE)
    # The game's headers only: what the views call of the game is inline or crosses as a call.
    target_include_directories(lumi_web_views PRIVATE ${CMAKE_SOURCE_DIR}/src
      $<TARGET_PROPERTY:nlohmann_json::nlohmann_json,INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(lumi_web_views PRIVATE LUMI_HAS_WEBKIT=1
      $<TARGET_PROPERTY:lumi_game,INTERFACE_COMPILE_DEFINITIONS>)
    set_target_properties(lumi_web_views PROPERTIES PREFIX "" OUTPUT_NAME luminapo-web-views SUFFIX .so
      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    if(NOT LUMI_SANITIZE)
      target_link_options(lumi_web_views PRIVATE -Wl,-z,defs)  # every symbol found at link time
    endif()
    target_compile_definitions(lumi_sdl PRIVATE LUMI_HAS_WEBKIT=1)
    if(LUMI_SANITIZE)
      # LeakSanitizer's exit check crashes on the thread-local storage of libraries loaded with
      # dlopen (GCC 12's): a sanitized build binds WebKit's libraries at start, and loads only the
      # module itself when a page opens.
      target_link_libraries(lumi_sdl PUBLIC "-Wl,--push-state,--no-as-needed" PkgConfig::WEBKIT "-Wl,--pop-state")
    endif()
    find_package(Threads REQUIRED)
    target_link_libraries(lumi_sdl PUBLIC ${CMAKE_DL_LIBS} Threads::Threads)
    message(STATUS "Web views: WebKitGTK ${WEBKIT_webkit2gtk-4.1_VERSION}, loaded as ${CMAKE_BINARY_DIR}/luminapo-web-views.so")
  else()
    message(STATUS "Web views: none (libwebkit2gtk-4.1-dev is not installed); ad slots stay empty")
  endif()
endif()
