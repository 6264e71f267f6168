#pragma once
// The game's own modules beside its binary (the sound, the web views): loaded when first
// needed, so that the libraries they carry are not bound before the first frame.
#include <string>
#include <string_view>

namespace lumi {

// The path of a file in the executable's own folder, whatever the working directory.
std::string besideExecutable(std::string_view file);

// The module's entry point entryName, or null with why ("the <what> cannot be loaded (...)",
// "the <what> <path> belongs to another build of the game"). A module stays loaded for the
// process's life: what it carries (GTK, the audio codecs) cannot be unloaded safely.
void* moduleEntry(const std::string& path, const char* entryName, std::string_view what, std::string& why);

}  // namespace lumi
