# What the maker's pages say, site/news.json, baked into lumi_game: the game draws it in a window
# slot where no web view can show the page (and under the page while it loads).
#
# Included from CMakeLists.txt (or cmake/web.cmake) it adds the generated source; run with -P (as
# the build step below does) it writes that source.
if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${NEWS_FILE}" hex HEX)
  string(LENGTH "${hex}" n)
  math(EXPR bytes "${n} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," hex "${hex}")
  set(body "// Generated from site/news.json by cmake/news.cmake; edit that file instead.\n")
  string(APPEND body "#include \"web/news.hpp\"\n\nnamespace lumi {\n\nnamespace {\n")
  string(APPEND body "constexpr char kNews[] = {${hex}'\\0'};\n}  // namespace\n\n")
  string(APPEND body "std::string_view embeddedNewsJson() { return {kNews, ${bytes}}; }\n\n}  // namespace lumi\n")
  file(WRITE "${OUT}.tmp" "${body}")
  file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUT}.tmp")
  return()
endif()

set(LUMI_NEWS_FILE ${CMAKE_CURRENT_LIST_DIR}/../site/news.json)
cmake_path(NORMAL_PATH LUMI_NEWS_FILE)
set(LUMI_NEWS_CPP ${CMAKE_BINARY_DIR}/generated/news_json.cpp)
add_custom_command(OUTPUT ${LUMI_NEWS_CPP}
  COMMAND ${CMAKE_COMMAND} -DNEWS_FILE=${LUMI_NEWS_FILE} -DOUT=${LUMI_NEWS_CPP} -P ${CMAKE_CURRENT_LIST_DIR}/news.cmake
  DEPENDS ${LUMI_NEWS_FILE} ${CMAKE_CURRENT_LIST_DIR}/news.cmake
  COMMENT "embedding the maker's news")
