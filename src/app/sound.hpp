#pragma once
// The seven sound effects, each named for when it plays; the values are the stored class
// names the audio backend knows them by. Each play is a fresh one-shot.
#include <string_view>

#include "platform/platform.hpp"
#include "stage/stage.hpp"

namespace lumi::sfx {

inline constexpr std::string_view click = "ClickSE";            // a button
inline constexpr std::string_view fanfare = "jinSE";            // the lottery set going, a stage reached
inline constexpr std::string_view absorb = "KyuSE";             // the box touches a fruit
inline constexpr std::string_view refusal = "buSE";             // not enough stamina or hearts
inline constexpr std::string_view purchase = "tyaSE";           // a level bought
inline constexpr std::string_view confessionSuccess = "seiSE";  // he says yes
inline constexpr std::string_view confessionDumped = "haSE";    // he says no

inline void play(Stage& stage, std::string_view className) { stage.audio().playEffect(className); }

}  // namespace lumi::sfx
