#include "platform/sdl/sdl_svg.hpp"

#include <SDL_image.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_assets.hpp"

namespace lumi {

namespace {

struct Attribute {
  std::string_view name, value;
};

// A length in user units ("260", "260px"); false for anything relative ("100%", "10em").
bool userLength(std::string_view v, double& out) {
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
  if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
  // strtod, not from_chars: the browser build's libc++ has no floating-point from_chars.
  std::string text(v);
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && out > 0;
}

// The four numbers of a viewBox ("0 0 800 1400", commas allowed); false for anything else.
bool viewBoxNumbers(std::string_view v, double out[4]) {
  std::string text(v);
  const char* at = text.c_str();
  for (int i = 0; i < 4; ++i) {
    while (*at == ' ' || *at == ',' || *at == '\t' || *at == '\n' || *at == '\r') ++at;
    char* end = nullptr;
    out[i] = std::strtod(at, &end);
    if (end == at) return false;
    at = end;
  }
  while (std::isspace(static_cast<unsigned char>(*at))) ++at;
  return *at == '\0' && out[2] > 0 && out[3] > 0;
}

// Rewrites the root element to the target size with the viewBox stretched over it, so that
// the rasteriser draws the picture at exactly w x h, or only the part of it given (in the
// pixels of that size). Empty when the root cannot be read.
std::string stretched(std::string_view svg, int w, int h, const SDL_Rect* part = nullptr) {
  std::size_t open = 0;
  for (;;) {
    open = svg.find("<svg", open);
    if (open == std::string_view::npos) return {};
    char after = open + 4 < svg.size() ? svg[open + 4] : '\0';
    if (std::isspace(static_cast<unsigned char>(after)) || after == '>' || after == '/') break;
    open += 4;
  }
  std::vector<Attribute> attrs;
  std::size_t i = open + 4;
  for (;;) {
    while (i < svg.size() && std::isspace(static_cast<unsigned char>(svg[i]))) ++i;
    if (i >= svg.size()) return {};
    if (svg[i] == '>' || svg[i] == '/') break;
    std::size_t nameStart = i;
    while (i < svg.size() && svg[i] != '=' && !std::isspace(static_cast<unsigned char>(svg[i])) &&
           svg[i] != '>')
      ++i;
    std::string_view name = svg.substr(nameStart, i - nameStart);
    while (i < svg.size() && std::isspace(static_cast<unsigned char>(svg[i]))) ++i;
    if (i >= svg.size() || svg[i] != '=') return {};
    ++i;
    while (i < svg.size() && std::isspace(static_cast<unsigned char>(svg[i]))) ++i;
    if (i >= svg.size() || (svg[i] != '"' && svg[i] != '\'')) return {};
    char quote = svg[i++];
    std::size_t close = svg.find(quote, i);
    if (close == std::string_view::npos) return {};
    attrs.push_back({name, svg.substr(i, close - i)});
    i = close + 1;
  }

  std::string_view viewBox;
  double width = 0, height = 0;
  bool hasWidth = false, hasHeight = false;
  std::string out(svg.substr(0, open));
  out += "<svg";
  for (const Attribute& a : attrs) {
    if (a.name == "width") {
      hasWidth = userLength(a.value, width);
      continue;
    }
    if (a.name == "height") {
      hasHeight = userLength(a.value, height);
      continue;
    }
    if (a.name == "preserveAspectRatio") continue;
    if (a.name == "viewBox") {
      viewBox = a.value;
      if (part) continue;  // written below, cut to the part
    }
    out += ' ';
    out += a.name;
    out += "=\"";
    out += a.value;
    out += '"';
  }
  if (viewBox.empty()) {
    if (!hasWidth || !hasHeight) return {};
    if (!part) {
      char box[64];
      std::snprintf(box, sizeof box, " viewBox=\"0 0 %g %g\"", width, height);
      out += box;
    }
  }
  if (part) {
    double v[4] = {0, 0, width, height};
    if (!viewBox.empty() && !viewBoxNumbers(viewBox, v)) return {};
    double kx = v[2] / w, ky = v[3] / h;
    char box[160];
    std::snprintf(box, sizeof box, " viewBox=\"%.9g %.9g %.9g %.9g\"", v[0] + part->x * kx,
                  v[1] + part->y * ky, part->w * kx, part->h * ky);
    out += box;
    w = part->w;
    h = part->h;
  }
  char size[96];
  std::snprintf(size, sizeof size, " width=\"%d\" height=\"%d\" preserveAspectRatio=\"none\"", w, h);
  out += size;
  out += svg.substr(i);
  return out;
}

SDL_Surface* load(std::string_view bytes, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return s;
}

}  // namespace

SDL_Surface* rasteriseSvg(std::string_view svg, int w, int h) {
  // Not a picture at all: the loader's own error path leaks its copy of the text.
  if (svg.find("<svg") == std::string_view::npos) return nullptr;
  std::string exact = stretched(svg, w, h);
  if (!exact.empty())
    if (SDL_Surface* s = load(exact, w, h)) return s;
  return load(svg, w, h);  // a root we could not rewrite: the picture's own aspect, still drawn
}

SDL_Surface* rasteriseSvgPart(std::string_view svg, int w, int h, const SDL_Rect& part) {
  if (part.x < 0 || part.y < 0 || part.w <= 0 || part.h <= 0 || part.x + part.w > w || part.y + part.h > h)
    return nullptr;
  std::string exact = stretched(svg, w, h, &part);
  return exact.empty() ? nullptr : load(exact, part.w, part.h);
}

const SvgLibrary::Source& SvgLibrary::source(std::string_view name) {
  auto it = sources_.find(name);
  if (it != sources_.end()) return it->second;
  Source s;
  std::string path = assetPath("art/");
  path.append(name);
  path += ".svg";
  s.ok = readWholeFile(path, s.bytes) && !s.bytes.empty();
  if (!s.ok) std::fprintf(stderr, "luminapo: missing picture %s\n", path.c_str());
  return sources_.emplace(std::string(name), std::move(s)).first->second;
}

SDL_Surface* SvgLibrary::rasterise(std::string_view name, int w, int h) {
  const Source& s = source(name);
  if (!s.ok) return nullptr;
  SDL_Surface* surface = rasteriseSvg(s.bytes, w, h);
  if (!surface) {
    std::fprintf(stderr, "luminapo: cannot draw picture %.*s: %s\n", int(name.size()), name.data(),
                 IMG_GetError());
    sources_.find(name)->second = Source{};  // broken: do not try again
  }
  return surface;
}

SvgPartAhead& SvgPartAhead::operator=(SvgPartAhead&& other) noexcept {
  if (this == &other) return *this;
  letGo();
  name = std::move(other.name);
  w = other.w;
  h = other.h;
  part = other.part;
  pixels = std::move(other.pixels);
  return *this;
}

void SvgPartAhead::letGo() {
  if (pixels.valid())  // waits for the thread making them
    if (SDL_Surface* unused = pixels.get()) SDL_FreeSurface(unused);
}

void SvgLibrary::expect(SvgPartAhead ahead) {
  ahead_ = std::move(ahead);
  aheadTaken_ = false;
}

void SvgLibrary::forgetAhead() {
  ahead_ = {};
  aheadTaken_ = false;
}

SDL_Surface* SvgLibrary::rasterisePart(std::string_view name, int w, int h, const SDL_Rect& part) {
  // Made for a window of another size, it is left alone: letting it go would wait for it.
  const SDL_Rect& a = ahead_.part;
  if (ahead_.pixels.valid() && ahead_.name == name && ahead_.w == w && ahead_.h == h && a.x == part.x &&
      a.y == part.y && a.w == part.w && a.h == part.h) {
    SDL_Surface* made = ahead_.pixels.get();
    aheadTaken_ = made != nullptr;
    if (made) return made;
  }
  const Source& s = source(name);
  return s.ok ? rasteriseSvgPart(s.bytes, w, h, part) : nullptr;
}

}  // namespace lumi
