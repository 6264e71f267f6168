# The scene lines live in assets/story/boyfriend<N>.txt, one file per boyfriend, so that writers
# edit text, not code. They are baked into lumi_game as byte arrays: headless runs and tests have
# them without reading files at run time.
#
# Included from CMakeLists.txt it adds the generated source to lumi_game; run with -P (as the
# build step below does) it writes that source.
if(CMAKE_SCRIPT_MODE_FILE)
  set(body "// Generated from assets/story/*.txt by cmake/story.cmake; edit those files instead.\n")
  string(APPEND body "#include \"story/story_lines.hpp\"\n\nnamespace lumi {\n\nnamespace {\n")
  foreach(b RANGE 1 5)
    set(file "${STORY_DIR}/boyfriend${b}.txt")
    set(hex "")
    if(EXISTS "${file}")
      file(READ "${file}" hex HEX)
    endif()
    string(LENGTH "${hex}" n)
    math(EXPR bytes "${n} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," hex "${hex}")
    string(APPEND body "constexpr char kLines${b}[] = {${hex}'\\0'};\n")
    string(APPEND body "constexpr std::size_t kSize${b} = ${bytes};\n")
  endforeach()
  string(APPEND body "}  // namespace\n\nstd::string_view embeddedStoryLines(int b) {\n  switch (b) {\n")
  foreach(b RANGE 1 5)
    string(APPEND body "    case ${b}: return {kLines${b}, kSize${b}};\n")
  endforeach()
  string(APPEND body "    default: return {};\n  }\n}\n\n}  // namespace lumi\n")
  # Only a changed text rewrites the file, so an unchanged tree rebuilds nothing.
  file(WRITE "${OUT}.tmp" "${body}")
  file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUT}.tmp")
  return()
endif()

set(LUMI_STORY_DIR ${CMAKE_SOURCE_DIR}/assets/story)
set(LUMI_STORY_CPP ${CMAKE_BINARY_DIR}/generated/story_lines.cpp)
set(LUMI_STORY_TEXTS)
foreach(b RANGE 1 5)
  list(APPEND LUMI_STORY_TEXTS ${LUMI_STORY_DIR}/boyfriend${b}.txt)
endforeach()
add_custom_command(OUTPUT ${LUMI_STORY_CPP}
  COMMAND ${CMAKE_COMMAND} -DSTORY_DIR=${LUMI_STORY_DIR} -DOUT=${LUMI_STORY_CPP} -P ${CMAKE_SOURCE_DIR}/cmake/story.cmake
  DEPENDS ${LUMI_STORY_TEXTS} ${CMAKE_SOURCE_DIR}/cmake/story.cmake
  COMMENT "embedding the scene lines")
target_sources(lumi_game PRIVATE ${LUMI_STORY_CPP})
