# Copies the assets beside the binary and picks a Japanese font from the system's fonts.
set(LUMI_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
add_custom_target(lumi_assets ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${LUMI_ASSET_OUT}
  COMMENT "copying assets")

find_program(FC_MATCH fc-match)
set(LUMI_FONT_FILE "" CACHE FILEPATH "Japanese font copied beside the binary (found with fontconfig when empty)")
if(NOT LUMI_FONT_FILE AND FC_MATCH)
  execute_process(COMMAND ${FC_MATCH} -f "%{file}" "VL PGothic:lang=ja"
                  OUTPUT_VARIABLE LUMI_FONT_FOUND OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(LUMI_FONT_FILE "${LUMI_FONT_FOUND}")
endif()
if(NOT LUMI_FONT_FILE OR NOT EXISTS "${LUMI_FONT_FILE}")
  message(FATAL_ERROR "No Japanese font found: run scripts/install-deps (it installs fonts-vlgothic)")
endif()
add_custom_command(TARGET lumi_assets POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${LUMI_FONT_FILE} ${LUMI_ASSET_OUT}/font.ttf)
add_dependencies(luminapo lumi_assets)
