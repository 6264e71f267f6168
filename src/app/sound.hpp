#pragma once
// The seven sound effects, by class name. Each play is a fresh one-shot.
#include <string_view>

#include "platform/platform.hpp"
#include "stage/stage.hpp"

namespace lumi::se {

inline constexpr std::string_view ClickSE = "ClickSE";
inline constexpr std::string_view jinSE = "jinSE";
inline constexpr std::string_view KyuSE = "KyuSE";
inline constexpr std::string_view buSE = "buSE";
inline constexpr std::string_view tyaSE = "tyaSE";
inline constexpr std::string_view seiSE = "seiSE";
inline constexpr std::string_view haSE = "haSE";

inline void play(Stage& stage, std::string_view className) { stage.audio().playEffect(className); }

}  // namespace lumi::se
