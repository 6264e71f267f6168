#pragma once
// Where the runtime files live: the assets folder beside the binary (art, sounds, music, font).
#include <string>
#include <string_view>

namespace lumi {

// The path of a file under assets/, e.g. assetPath("sound/ClickSE.wav").
std::string assetPath(std::string_view relative);

// Reads a whole file; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& bytes);

}  // namespace lumi
