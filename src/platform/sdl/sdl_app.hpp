#pragma once
// The desktop game: an SDL window, input, rendering, sound and links around the game.
#include <memory>
#include <string>

#include "platform/application.hpp"
#include "stage/geometry.hpp"

namespace lumi {

class Storage;

// A picture the first frame draws: its name under assets/art/ and its look's box in stage
// units, at the stage's own transform. It is made while SDL opens the window.
struct FirstPicture {
  std::string name;  // empty: none
  Rect box;
};

struct DesktopOptions {
  std::string saveDir;                   // empty: the user's data folder (SDL_GetPrefPath)
  std::string platformText;              // empty: the platform's own manufacturer text
  bool trace = false;                    // print screen changes and windows on standard error
  int windowW = 540, windowH = 960;      // fitted to the display when it is smaller
  bool webViews = true;                  // false: the ad slots stay empty (--no-web-views)
  std::string webCertFile, webCertHost;  // a test server's certificate, trusted for that host
  // What the player is told when the game will not start: another copy has the save folder
  // open, or its record cannot be read.
  std::string alreadyOpenText, unreadableText;
  FirstPicture firstPicture;  // most of the game's first frame
};

// Runs the application `make` builds until the player quits. Returns the process exit status.
int runDesktop(const DesktopOptions& options, const MakeApplication& make);

// The save file the game uses, in saveDir or the user's data folder when it is empty, held by
// this run as the game holds it; nullptr (with the reason on standard error) when there is no
// usable folder or a game has it open.
std::unique_ptr<Storage> openSaveStorage(const std::string& saveDir);

}  // namespace lumi
