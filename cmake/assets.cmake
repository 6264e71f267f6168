# Copies the assets beside the binary and picks a Japanese font from the system's fonts.
set(LUMI_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
add_custom_target(lumi_assets ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${LUMI_ASSET_OUT}
  COMMENT "copying assets")

include(${CMAKE_CURRENT_LIST_DIR}/japanese_font.cmake)
add_custom_command(TARGET lumi_assets POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${LUMI_FONT_FILE} ${LUMI_ASSET_OUT}/font.ttf)
# The maker's pages, which the web views show when the maker's host cannot be reached.
add_custom_command(TARGET lumi_assets POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/site ${LUMI_ASSET_OUT}/site)
add_dependencies(luminapo lumi_assets)
