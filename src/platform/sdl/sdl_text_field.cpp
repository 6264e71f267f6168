#include "platform/sdl/sdl_text_field.hpp"

namespace lumi {

namespace {
// A pasted text longer than this is not a code; the field keeps what a code could need.
constexpr std::size_t kMaxText = 4096;
}  // namespace

void SdlTextField::open(std::function<void(const std::string&)> onChange) {
  open_ = true;
  text_.clear();
  onChange_ = std::move(onChange);
  SDL_StartTextInput();
}

void SdlTextField::close() {
  if (!open_) return;
  open_ = false;
  onChange_ = nullptr;
  SDL_StopTextInput();
}

void SdlTextField::paste() {
  if (!open_ || !SDL_HasClipboardText()) return;
  char* clip = SDL_GetClipboardText();
  if (!clip) return;
  text_ += clip;
  SDL_free(clip);
  if (text_.size() > kMaxText) text_.resize(kMaxText);
  changed();
}

void SdlTextField::changed() {
  auto onChange = onChange_;  // the handler may close the field
  if (onChange) onChange(text_);
}

bool SdlTextField::handle(const SDL_Event& e) {
  if (!open_) return false;
  if (e.type == SDL_TEXTINPUT) {
    if (text_.size() < kMaxText) text_ += e.text.text;
    changed();
    return true;
  }
  if (e.type != SDL_KEYDOWN) return false;
  SDL_Keycode key = e.key.keysym.sym;
  bool command = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  if (key == SDLK_BACKSPACE) {
    // One whole UTF-8 character, not one byte of it.
    while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xc0) == 0x80) text_.pop_back();
    if (!text_.empty()) text_.pop_back();
    changed();
    return true;
  }
  if (command && key == SDLK_v) {
    paste();
    return true;
  }
  return false;
}

}  // namespace lumi
