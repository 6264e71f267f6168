// Browser entry: the game on the page's canvas, one pass per browser frame. The page
// (web/luminapo.js) calls the lumi_* functions below for what only it can see.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "driver/game_application.hpp"
#include "game/fruit_field.hpp"
#include "platform/web/web_app.hpp"
#include "web/links.hpp"

// clang-format off
EM_JS(char*, lumi_js_page_origin, (), {
  var o = location.origin;
  var n = lengthBytesUTF8(o) + 1;
  var p = _malloc(n);
  stringToUTF8(o, p, n);
  return p;
});
// clang-format on

namespace {

lumi::BrowserGame* game = nullptr;  // lives as long as the page

void frame() { game->frame(); }

// The browser's questions, one line of JSON each; beside the page's own ("label", "clip PATH"),
// "fruits": the field's fruits, one box each.
std::string answer(const std::string& what) {
  if (what != "fruits") return game->query(what);
  lumi::Application* app = game->application();
  if (!app) return "null";
  std::string out = "[";
  if (const lumi::FruitField* field = lumi::FruitField::of(app->find("game")))
    for (lumi::Clip* f : field->fruitClips()) out += (out.size() > 1 ? "," : "") + game->cssBox(*f);
  return out + "]";
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void lumi_page_back() {
  if (game) game->back();
}

EMSCRIPTEN_KEEPALIVE void lumi_sounds_arrived() {
  if (game) game->soundsArrived();
}

EMSCRIPTEN_KEEPALIVE void lumi_page_input() {
  if (game) game->takeInput();
}

EMSCRIPTEN_KEEPALIVE void lumi_page_gl_context(int available) {
  if (game) game->glContext(available != 0);
}

EMSCRIPTEN_KEEPALIVE void lumi_view_loaded(int id) {
  if (game) game->viewLoaded(id);
}

EMSCRIPTEN_KEEPALIVE const char* lumi_query(const char* what) {
  static std::string said;
  said = game ? answer(what ? what : "") : "null";
  return said.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  bool trace = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--trace") == 0) trace = true;
  // The maker's pages are part of this site, unless the build names a host of their own.
  if (lumi::endpoints::webHost.empty()) {
    char* origin = lumi_js_page_origin();
    lumi::setWebOrigin(origin);
    std::free(origin);
  }
  game = new lumi::BrowserGame(trace, lumi::makeGameApplication);
  if (!game->start()) return 1;
  // The browser's own frame callback; the game keeps its fixed rate inside it.
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}
