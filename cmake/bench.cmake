# `make bench`: the Google Benchmark programs in bench/, built beside the game binary so that
# they find its assets. Part of the default build only in Release, where they are meant to run;
# elsewhere they are built on request (target lumi_bench).
find_package(benchmark QUIET)
if(NOT benchmark_FOUND)
  message(STATUS "Google Benchmark not found: no bench targets (scripts/install-deps installs it)")
  return()
endif()

if(CMAKE_BUILD_TYPE STREQUAL "Release")
  set(LUMI_BENCH_ALL "")
else()
  set(LUMI_BENCH_ALL EXCLUDE_FROM_ALL)
endif()

# In the order of the table.
set(LUMI_BENCH_SOURCES)
foreach(part frame render flush screens visits startup)
  list(APPEND LUMI_BENCH_SOURCES ${CMAKE_SOURCE_DIR}/bench/${part}_bench.cpp)
endforeach()
add_executable(lumi_bench ${LUMI_BENCH_ALL} ${LUMI_BENCH_SOURCES})
target_link_libraries(lumi_bench PRIVATE lumi_sdl benchmark::benchmark benchmark::benchmark_main)
target_compile_definitions(lumi_bench PRIVATE LUMI_GAME_BINARY="$<TARGET_FILE:luminapo>")
set_target_properties(lumi_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(lumi_bench luminapo lumi_assets)

# A whole relationship played and drawn, for its peak resident set. It binds every library the
# game binary binds and those of the sound module, which the game loads after its first frame
# (the linker would drop them, unused here), so that its peak counts what the shipped game
# carries.
add_executable(lumi_playthrough ${LUMI_BENCH_ALL} ${CMAKE_SOURCE_DIR}/bench/playthrough.cpp)
target_link_libraries(lumi_playthrough PRIVATE lumi_sdl PkgConfig::SDL2_MIXER benchmark::benchmark)
target_link_options(lumi_playthrough PRIVATE -Wl,--no-as-needed)
set_target_properties(lumi_playthrough PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(lumi_playthrough lumi_assets)
