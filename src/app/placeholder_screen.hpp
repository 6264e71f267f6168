#pragma once
// A plain screen that shows its label: stands for screens not built yet.
#include <memory>
#include <string>

#include "stage/clip.hpp"

namespace lumi {

std::unique_ptr<Clip> makePlaceholderScreen(const std::string& label);

}  // namespace lumi
