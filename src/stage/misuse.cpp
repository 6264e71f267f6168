/*
 * Reports a failed stage check on stderr, flushing because abort need not do so, and then ends the
 * process.
 */
#include "stage/misuse.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace lumi {

void stageMisuse(std::string_view mistake, std::string_view clipName, const char* file, int line) {
  std::string clip(clipName), what(mistake);
  std::fprintf(stderr, "stage misuse on clip \"%s\": %s (%s:%d)\n", clip.c_str(), what.c_str(), file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace lumi
