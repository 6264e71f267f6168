# The Japanese font every build ships with its art, found with fontconfig unless given.
find_program(FC_MATCH fc-match)
set(LUMI_FONT_FILE "" CACHE FILEPATH "Japanese font shipped with the game (found with fontconfig when empty)")
if(NOT LUMI_FONT_FILE AND FC_MATCH)
  execute_process(COMMAND ${FC_MATCH} -f "%{file}" "VL PGothic:lang=ja"
                  OUTPUT_VARIABLE LUMI_FONT_FOUND OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(LUMI_FONT_FILE "${LUMI_FONT_FOUND}")
endif()
if(NOT LUMI_FONT_FILE OR NOT EXISTS "${LUMI_FONT_FILE}")
  message(FATAL_ERROR "No Japanese font found: run scripts/install-deps (it installs fonts-vlgothic)")
endif()
