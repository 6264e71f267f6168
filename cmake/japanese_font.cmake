# The Japanese font every build ships with its art, found with fontconfig unless given: the rounded
# gothic Motoya L Maruberi (fonts-motoya-l-maruberi). fc-list rather than fc-match, which would
# quietly hand back some other font when this one is missing.
find_program(FC_LIST fc-list)
set(LUMI_FONT_FILE "" CACHE FILEPATH "Japanese font shipped with the game (found with fontconfig when empty)")
if(NOT LUMI_FONT_FILE AND FC_LIST)
  execute_process(COMMAND ${FC_LIST} -f "%{file}\n" "MotoyaLMaru"
                  OUTPUT_VARIABLE LUMI_FONT_FOUND OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "\n" ";" LUMI_FONT_FOUND "${LUMI_FONT_FOUND}")
  if(LUMI_FONT_FOUND)
    list(SORT LUMI_FONT_FOUND)
    list(GET LUMI_FONT_FOUND 0 LUMI_FONT_FILE)
  endif()
endif()
if(NOT LUMI_FONT_FILE OR NOT EXISTS "${LUMI_FONT_FILE}")
  message(FATAL_ERROR "No Japanese font found: run scripts/install-deps (it installs fonts-motoya-l-maruberi)")
endif()
