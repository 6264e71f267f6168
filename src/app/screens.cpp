#include "app/screens.hpp"

#include "app/exit_dialog.hpp"
#include "app/music.hpp"
#include "app/placeholder_screen.hpp"

namespace lumi {

ScreenTable gameScreens() {
  ScreenTable t;
  t.screen = [](const std::string& label) -> std::unique_ptr<Clip> {
    return makePlaceholderScreen(label);
  };
  t.music = [] { return std::make_unique<BgmMc>(); };
  t.exitDialog = [] { return std::make_unique<ExitDialogMc>(); };
  return t;
}

}  // namespace lumi
