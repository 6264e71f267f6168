#pragma once
// AppRootMc: the whole app is this one clip. Frame 1 boots; each screen is one labelled frame,
// and a screen leads to another by sending the root to a label, which builds that screen
// afresh and discards the one before. The root also holds the flags several screens share and
// its named children beside the screens: the music clip `bgmc`, the ad windows `cm` and `cm1`
// and the exit dialog `end`.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "stage/clip.hpp"
#include "stage/stage.hpp"

namespace lumi {

class MusicMc;

using ClipFactory = std::function<std::unique_ptr<Clip>()>;

// What the root builds: one factory for the screens by label, and one per named child.
struct ScreenTable {
  std::function<std::unique_ptr<Clip>(const std::string& label)> screen;
  ClipFactory music, openingAd, ad, exitDialog;
};

// The 21 screen labels, in frame order (frame 2 onward).
inline constexpr std::array<std::string_view, 21> kScreenLabels = {
    "opening", "tyut", "game", "setup", "album", "shop", "k1",   "k2",   "k3",   "k4",   "k5",
    "cha1",    "cha2", "cha3", "cha4",  "cha5",  "cha6", "cha7", "cha8", "cha9", "cha10"};

class AppRootMc : public Clip {
 public:
  explicit AppRootMc(ScreenTable table);
  // The root of the stage this clip stands on.
  static AppRootMc* of(const Clip& anyOnStage);

  // Root flags; not saved, fresh at every launch.
  // A window is open (or the app still boots): the Back key does not open the exit dialog.
  bool windowOpen = true;
  bool openingAdPending = true;  // the opening ad window may still open in this launch
  int windowCycleStep = 0;       // step of the empty-field window cycle

  // Shows the screen of a label and stops there.
  void gotoLabel(std::string_view label);
  std::string label() const;  // "boot" on frame 1
  Clip* screen() const;       // the clip of the screen shown now
  MusicMc* music() const;
  Clip* openingAdWindow() const { return child("cm"); }
  Clip* adWindow() const { return child("cm1"); }
  Clip* exitDialog() const { return child("end"); }
  // Every window reports here as it opens and closes. A window that opens holds the Back key;
  // one that closes frees it only if neither the exit dialog nor an ad window, other than the
  // one closing, still shows: two can be open at once (one opened on the very frame of the
  // other), and the Back key stays held while the other still shows.
  void windowOpened() { windowOpen = true; }
  void windowClosed(const Clip* closing = nullptr) { windowOpen = windowShowing(closing); }

 protected:
  void onFrame(int frame) override;

 private:
  void showScreen(const std::string& label);
  void placeNamedChildren(const std::string& label);
  bool windowShowing(const Clip* besides) const;

  ScreenTable table_;
  std::string screenName_;
};

}  // namespace lumi
