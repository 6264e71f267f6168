#pragma once
// Programming errors in the use of the stage (a frame label that does not exist, a child index
// past the end, a clip added twice) stop a debug or sanitizer build at once, naming the clip and
// the mistake. A release build skips the checks and goes on as it always did (a goto to an
// unknown label lands on frame 1), so only code, never a save record or a script, may reach them:
// what comes from outside is checked by its reader first.
#include <string_view>

namespace lumi {

[[noreturn]] void stageMisuse(std::string_view mistake, std::string_view clipName, const char* file,
                              int line);

}  // namespace lumi

#ifdef NDEBUG
#define LUMI_STAGE_CHECK(condition, mistake, clipName) \
  ((void)sizeof(condition), (void)sizeof(mistake), (void)sizeof(clipName))
#else
// `mistake` is built only when the check fails: it may format freely.
#define LUMI_STAGE_CHECK(condition, mistake, clipName) \
  ((condition) ? (void)0 : ::lumi::stageMisuse((mistake), (clipName), __FILE__, __LINE__))
#endif
