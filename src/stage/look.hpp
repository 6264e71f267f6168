#pragma once
#include <cstdint>
#include <string>

#include "stage/geometry.hpp"

namespace lumi {

struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};
constexpr Color rgb(std::uint32_t hex, std::uint8_t alpha = 255) {
  return {std::uint8_t(hex >> 16), std::uint8_t(hex >> 8), std::uint8_t(hex), alpha};
}

// What one clip draws in its own coordinates; its children draw on top of it.
// Images are SVG files named by path under assets/art without ".svg" ("game/box_walk").
struct Look {
  enum class Kind { None, Image, Text, Rect, Ellipse };
  enum class Align { Left, Center, Right };

  Kind kind = Kind::None;
  Rect box;           // where it is drawn, relative to the clip's origin
  std::string image;  // Image
  std::string text;   // Text, UTF-8; '\n' breaks lines
  double size = 28;   // Text: font size in stage units
  Align align = Align::Center;
  bool bold = false;             // Text: buttons and headings
  Color color{59, 42, 51, 255};  // Text colour or Rect/Ellipse fill
  double radius = 0;             // Rect corner radius
  Color outline{0, 0, 0, 0};     // Rect/Ellipse outline, drawn when alpha > 0

  static Look none() { return {}; }
  static Look picture(std::string name, Rect box) {
    Look l;
    l.kind = Kind::Image;
    l.image = std::move(name);
    l.box = box;
    return l;
  }
  // A picture centred on the clip's origin.
  static Look centred(std::string name, double w, double h) {
    return picture(std::move(name), {-w / 2, -h / 2, w, h});
  }
  static Look label(std::string text, Rect box, double size, Color color, Align align = Align::Center) {
    Look l;
    l.kind = Kind::Text;
    l.text = std::move(text);
    l.box = box;
    l.size = size;
    l.color = color;
    l.align = align;
    return l;
  }
  // A label in the bold weight, for buttons and headings.
  static Look heading(std::string text, Rect box, double size, Color color, Align align = Align::Center) {
    Look l = label(std::move(text), box, size, color, align);
    l.bold = true;
    return l;
  }
  static Look fill(Rect box, Color color, double radius = 0) {
    Look l;
    l.kind = Kind::Rect;
    l.box = box;
    l.color = color;
    l.radius = radius;
    return l;
  }
  static Look oval(Rect box, Color color) {
    Look l;
    l.kind = Kind::Ellipse;
    l.box = box;
    l.color = color;
    return l;
  }
};

// Where a text block w x h units large sits in its look's box: aligned across the box by the
// look's alignment, centred on its height (it may run past the box: that is the layout's fault).
inline Rect placeText(const Look& look, double w, double h) {
  const Rect& b = look.box;
  double x = look.align == Look::Align::Left    ? b.x
             : look.align == Look::Align::Right ? b.x + b.w - w
                                                : b.x + (b.w - w) / 2;
  return {x, b.y + (b.h - h) / 2, w, h};
}

// The shape a clip is hit by. Defaults to the box of its look.
struct HitShape {
  enum class Kind { FromLook, Rect, Ellipse, Everywhere, Nothing };
  Kind kind = Kind::FromLook;
  Rect box;
  static HitShape rect(Rect r) { return {Kind::Rect, r}; }
  static HitShape ellipse(Rect r) { return {Kind::Ellipse, r}; }
  static HitShape everywhere() { return {Kind::Everywhere, {}}; }
  static HitShape nothing() { return {Kind::Nothing, {}}; }
};

}  // namespace lumi
