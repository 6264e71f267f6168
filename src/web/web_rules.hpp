#pragma once
// The numbers of the web page slots and the page each one shows: the banner's strip, its page
// by the screen's shape and its reload, and the pages of the windows. (The windows' rectangles
// stay with their dialogs, whose panels they fit.)
#include <string_view>

namespace lumi::web_rules {

// The banner: a strip at the bottom edge of the screen.
inline constexpr double kBannerHeight = 100;
inline constexpr double kGameBannerWidth = 640;  // the game screen's, on a tall screen
inline constexpr std::string_view kTallBannerPage = "ad.html";
inline constexpr std::string_view kShortBannerPage = "ad2.html";
// Its timer ticks once a second and reloads the page at every 46th tick.
inline constexpr int kBannerTickMs = 1000;
inline constexpr int kBannerReloadTicks = 46;

// The windows' pages.
inline constexpr std::string_view kAdWindowPage = "ad7.html";  // the ad window `cm1`, the exit dialog
inline constexpr std::string_view kOpeningAdPage = "cm1.html";
inline constexpr std::string_view kSettingsWindowPage = "ad8.html";

}  // namespace lumi::web_rules
