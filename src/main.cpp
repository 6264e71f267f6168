// Desktop entry: the game in a window, or headless from a script (--headless).
#include <SDL_main.h>  // on phones SDL's own start-up calls this main

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "app/boot.hpp"
#include "app/record_commands.hpp"
#include "app/save_notice.hpp"
#include "driver/game_application.hpp"
#include "driver/script_driver.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_snapshot.hpp"
#include "stage/stage.hpp"
#include "web/links.hpp"

namespace {

// The stream is the caller's choice: --help prints to standard output and exits with 0, a usage
// error prints to standard error.
void usage(std::ostream& out) {
  out << "usage: luminapo [--save-dir DIR] [--platform-text TEXT] [--no-web-views] [--trace]\n"
         "       luminapo --headless [--save-dir DIR] [--seed N] [--clock EPOCH_SECONDS] [--screen WxH]\n"
         "                [--platform-text TEXT] [--no-web-views] [--trace] --script FILE|-\n"
         "  for a web server on this machine: [--web-host HOST:PORT] [--web-cert FILE.pem]\n"
         "       luminapo [--save-dir DIR] --export-record | --import-record CODE | --undo-import\n";
}

// A host name or address with an optional port: nothing that could bend the links' paths.
bool plausibleHost(const std::string& h) {
  // Colons and brackets are let in for ports and IPv6 literals; a slash, '?', '#' or '@' gets the
  // host refused.
  constexpr const char* kHostChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:[]";
  return !h.empty() && h.find_first_not_of(kHostChars) == std::string::npos;
}

std::string hostWithoutPort(const std::string& h) {
  if (h.front() == '[') return h.substr(0, h.find(']') + 1);
  auto colon = h.find(':');
  return colon == std::string::npos ? h : h.substr(0, colon);
}

bool parseInt(const char* s, long long& v) {
  auto end = s + std::strlen(s);
  auto [p, ec] = std::from_chars(s, end, v);
  // Both tests are needed: ec reports no digits or a value out of range, while p == end refuses
  // trailing text, so "12x" fails although 12 was read.
  return ec == std::errc() && p == end;
}

// The transfer code on the command line: one action on the record, then exit.
struct RecordAction {
  // code is filled for --import-record alone.
  std::string command, code;
};

// The result is the exit code of the process: 3 when the storage cannot be opened, otherwise what
// the command returns. The last return needs no test of its own, as main stores just three command
// names here.
int runRecordAction(const RecordAction& action, const std::string& saveDir) {
  auto storage = lumi::openSaveStorage(saveDir);
  if (!storage) return 3;
  if (action.command == "--export-record") return lumi::exportRecordCommand(*storage, std::cout, std::cerr);
  if (action.command == "--import-record")
    return lumi::importRecordCommand(*storage, action.code, std::cout, std::cerr);
  return lumi::undoImportCommand(*storage, std::cout, std::cerr);
}

}  // namespace

// Reads all options first and checks their combinations afterwards, so --script may come before
// --headless. A usage error ends with code 2 before any game, script or record action starts;
// otherwise the exit code is that of the one action or run chosen.
int main(int argc, char** argv) {
  lumi::DriverOptions headless;
  lumi::DesktopOptions desktop;
  bool isHeadless = false;
  std::string script;
  RecordAction recordAction;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument as the value of option a and moves i past it, so the loop does not
    // read it as an option. The value is taken as it stands, even when it begins with dashes.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::cerr << a << " needs a value\n";
        usage(std::cerr);
        std::exit(2);
      }
      return argv[++i];
    };
    long long n = 0;
    if (a == "--headless") {
      isHeadless = true;
    } else if (a == "--save-dir") {
      // The mode is not known until the loop ends, so options common to both modes are stored in
      // both option sets.
      headless.saveDir = desktop.saveDir = value();
    } else if (a == "--seed") {
      // A negative number must be refused before the cast below, which would turn -1 into the
      // largest 64-bit seed.
      if (!parseInt(value(), n) || n < 0) {
        std::cerr << "--seed needs a whole number\n";
        return 2;
      }
      headless.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--clock") {
      if (!parseInt(value(), n)) {
        std::cerr << "--clock needs whole seconds since the epoch\n";
        return 2;
      }
      headless.clockSeconds = n;
    } else if (a == "--screen") {
      int w = 0, h = 0;
      const char* v = value();
      // sscanf returns how many numbers it filled in, so "540x" gives 1 and is refused. Each side
      // must lie in 1..8192.
      if (std::sscanf(v, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w > 8192 || h > 8192) {
        std::cerr << "--screen needs WIDTHxHEIGHT, for example 540x960\n";
        return 2;
      }
      headless.screenW = desktop.windowW = w;
      headless.screenH = desktop.windowH = h;
    } else if (a == "--platform-text") {
      headless.platformText = desktop.platformText = value();
    } else if (a == "--no-web-views") {
      headless.webViews = desktop.webViews = false;
    } else if (a == "--web-host") {
      std::string host = value();
      if (!plausibleHost(host)) {
        std::cerr << "--web-host needs HOST or HOST:PORT, for example 127.0.0.1:8443\n";
        return 2;
      }
      // The links get the host with its port; the certificate setting keeps the host alone.
      lumi::setWebHost(host);
      desktop.webCertHost = hostWithoutPort(host);
    } else if (a == "--web-cert") {
      desktop.webCertFile = value();
    } else if (a == "--trace") {
      headless.trace = desktop.trace = true;
    } else if (a == "--script") {
      script = value();
    } else if (a == "--export-record" || a == "--undo-import" || a == "--import-record") {
      // One action on the record per run: a second one would silently win over the first.
      if (!recordAction.command.empty()) {
        std::cerr << a << " cannot go with " << recordAction.command << ": one record action at a time\n";
        usage(std::cerr);
        return 2;
      }
      // The command is stored before its value is read; if the code is missing, value() ends the
      // process, so no import runs without one.
      recordAction.command = a;
      if (a == "--import-record") recordAction.code = value();
    } else if (a == "--help" || a == "-h") {
      usage(std::cout);
      return 0;
    } else {
      std::cerr << "unknown option " << a << "\n";
      usage(std::cerr);
      return 2;
    }
  }

  if (!recordAction.command.empty()) {
    // A record action runs alone and exits: the game or a script would never start.
    if (isHeadless || !script.empty()) {
      std::cerr << recordAction.command << " cannot go with " << (isHeadless ? "--headless" : "--script")
                << ": it runs alone, without the game\n";
      usage(std::cerr);
      return 2;
    }
    return runRecordAction(recordAction, desktop.saveDir);
  }
  if (!isHeadless) {
    if (!script.empty()) {
      std::cerr << "--script needs --headless\n";
      return 2;
    }
    // webCertHost is set by --web-host alone, so an empty one here means that a certificate was
    // given without its server.
    if (!desktop.webCertFile.empty() && desktop.webCertHost.empty()) {
      std::cerr << "--web-cert is for the server of --web-host\n";
      return 2;
    }
    // The backend knows no screen of the game, so the entry hands it the texts and the first
    // picture.
    desktop.alreadyOpenText = lumi::kAlreadyOpenText;
    desktop.unreadableText = lumi::kUnreadableText;
    desktop.firstPicture = {lumi::BootMc::kSplashArt, lumi::kArtBounds};  // at the stage's own transform
    // The factory is passed, not an application, because the game can be built only once the
    // backend has its platform.
    return lumi::runDesktop(desktop, lumi::makeGameApplication);
  }
  if (script.empty()) {
    std::cerr << "--headless needs --script FILE (or - for standard input)\n";
    return 2;
  }
  // A lone "-" reads the script from standard input; both sources go through the same runScript
  // with the same options.
  if (script == "-") return lumi::runScript(std::cin, headless, lumi::saveScreenshot, std::cout, std::cerr);
  std::ifstream in(script);
  // The file is checked before the run, so a script that cannot be opened ends with code 2 and no
  // game is started.
  if (!in) {
    std::cerr << "--script " << script << ": no such file\n";
    return 2;
  }
  return lumi::runScript(in, headless, lumi::saveScreenshot, std::cout, std::cerr);
}
