#include "app/app_root.hpp"

#include "app/boot.hpp"
#include "app/music.hpp"
#include "app/save_notice.hpp"

namespace lumi {

namespace {
bool isScene(std::string_view l) { return l.size() == 2 && l[0] == 'k'; }
bool isConfession(std::string_view l) { return l.starts_with("cha"); }

// Which named children stand on which screens. The music plays everywhere but in the scenes
// and the confessions (entered with it silenced); it keeps playing across screens that all
// hold it. The ad windows belong to the game screen; the exit dialog is on every screen.
bool holdsMusic(std::string_view l) { return !isScene(l) && !isConfession(l); }
bool holdsAdWindows(std::string_view l) { return l == "game"; }
}  // namespace

AppRootMc::AppRootMc(ScreenTable table)
    : Clip("root", 1 + int(kScreenLabels.size())), table_(std::move(table)) {
  for (std::size_t i = 0; i < kScreenLabels.size(); ++i) setLabel(int(i) + 2, std::string(kScreenLabels[i]));
  add<BootMc>();
  add<SaveNoticeMc>();
}

AppRootMc* AppRootMc::of(const Clip& c) {
  return c.stage() ? dynamic_cast<AppRootMc*>(c.stage()->root()) : nullptr;
}

void AppRootMc::onFrame(int frame) {
  if (frame == 1) {
    windowOpen = true;
    stage()->addKeyListener(this, [this](KeyEvent& e) {
      if (e.key != Key::Back) return;
      e.cancel();  // Back never leaves the app by itself
      if (!windowOpen)
        if (Clip* dialog = exitDialog()) dialog->gotoAndStop(2);
    });
    stop();
    openingAdPending = true;
    return;
  }
  showScreen(currentLabel());
}

void AppRootMc::gotoLabel(std::string_view label) {
  int f = frameOf(label);
  if (f == 0) return;
  stage()->trace("goto " + std::string(label));
  gotoAndStop(f);
}

std::string AppRootMc::label() const { return currentFrame() == 1 ? "boot" : currentLabel(); }

Clip* AppRootMc::screen() const { return screenName_.empty() ? nullptr : child(screenName_); }

bool AppRootMc::windowShowing(const Clip* besides) const {
  auto on = [besides](const Clip* c, int frame) { return c && c != besides && c->currentFrame() == frame; };
  return on(exitDialog(), 2) || on(adWindow(), 2) || on(openingAdWindow(), 3);
}

MusicMc* AppRootMc::music() const { return childAs<MusicMc>("bgmc"); }

void AppRootMc::showScreen(const std::string& label) {
  if (Clip* boot = child("boot")) removeChild(boot);
  if (Clip* old = screen()) removeChild(old);
  screenName_.clear();
  auto fresh = table_.screen ? table_.screen(label) : nullptr;
  if (!fresh) fresh = std::make_unique<Clip>();
  fresh->setName(label);
  screenName_ = label;
  // Named children first, so that the screen starting up finds them in place.
  placeNamedChildren(label);
  addChildAt(std::move(fresh), 0);
}

void AppRootMc::placeNamedChildren(const std::string& label) {
  struct Slot {
    const char* name;
    bool wanted;
    const ClipFactory& make;
  };
  const Slot slots[] = {{"bgmc", holdsMusic(label), table_.music},
                        {"cm1", holdsAdWindows(label), table_.ad},
                        {"cm", holdsAdWindows(label), table_.openingAd},
                        {"end", true, table_.exitDialog}};
  // Leaving the screens that held them ends them; a fresh one comes with the next screen.
  for (auto& s : slots)
    if (!s.wanted)
      if (Clip* c = child(s.name)) removeChild(c);
  for (auto& s : slots) {
    if (!s.wanted || child(s.name) || !s.make) continue;
    auto c = s.make();
    if (!c) continue;
    c->setName(s.name);
    addChild(std::move(c));
  }
  // Above the screen in table order, so the exit dialog lies over everything.
  for (auto& s : slots)
    if (Clip* c = child(s.name)) setChildIndex(c, numChildren() - 1);
  if (Clip* notice = child("saveNotice")) setChildIndex(notice, numChildren() - 1);
}

}  // namespace lumi
