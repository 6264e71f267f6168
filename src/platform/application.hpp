#pragma once
// The application the backends run. A backend knows no screen of the game: what it needs of it
// (the stage to drive and draw, the screen shown, the art to make ahead, a clip a test names)
// it asks here. The entries build the game behind this and hand it to a backend.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stage/clip.hpp"

namespace lumi {

struct Platform;
class SaveRecord;
class Stage;

// A tree whose art a backend may make while the player idles, so that its first showing draws
// from the cache instead of dropping frames.
struct ArtAhead {
  // Builds the tree as it first shows, detached (its frame actions do not run), dealt as the
  // record shows it (none: as a new player sees it).
  std::function<std::unique_ptr<Clip>(const SaveRecord*)> make;
  bool screen = false;  // a screen of its own, not a dialog over the idle screen
};

// What a backend's art caches need to know of the screens, by their labels.
struct ScreenArt {
  std::string splashScreen;     // shown once at the start: its art goes when it is left
  std::string idleScreen;       // where the player idles, and the art ahead is made
  std::vector<ArtAhead> ahead;  // in the order players tend to open them
};

class Application {
 public:
  virtual ~Application() = default;
  virtual Stage& stage() = 0;
  virtual std::string screenLabel() = 0;  // the label the root shows now
  // Why the save record could not be read; empty when it could.
  virtual std::string unreadableRecord() = 0;
  // Writes what is unsaved now: quitting gives a failed save one more try.
  virtual void save() = 0;
  virtual ScreenArt screenArt() const = 0;
  // A clip by child names from the root; a first name "screen" stands for the screen shown.
  virtual Clip* find(std::string_view path) = 0;
};

// What an entry hands a backend: the application, made once the platform is assembled.
using MakeApplication = std::function<std::unique_ptr<Application>(Platform&)>;

}  // namespace lumi
