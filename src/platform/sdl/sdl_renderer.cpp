#include "platform/sdl/sdl_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "art/palette.hpp"
#include "platform/sdl/sdl_blend.hpp"
#include "platform/sdl/sdl_mirror.hpp"
#include "platform/sdl/sdl_pixel_order.hpp"
#include "platform/sdl/sdl_placement.hpp"
#include "platform/sdl/sdl_prefetch.hpp"
#include "platform/sdl/sdl_shapes.hpp"

namespace lumi {

namespace {

// Outlines of shapes, in stage units (the art's character outlines are 4 to 6).
constexpr double kOutlineWidth = 4;

std::uint8_t byte(double v) { return std::uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

std::int64_t packed(Color c) {
  return (std::int64_t(c.r) << 24) | (std::int64_t(c.g) << 16) | (std::int64_t(c.b) << 8) | c.a;
}

bool covers(const SDL_FRect& r, const Rect& output) {
  return r.x <= output.x && r.y <= output.y && r.x + r.w >= output.x + output.w &&
         r.y + r.h >= output.y + output.h;
}

bool sameFloat(float a, float b) { return a == b; }

// Bit for bit: what is listed from equal bits is equal, to the sign of a zero.
bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool same(const Affine& a, const Affine& b) {
  return same(a.a, b.a) && same(a.b, b.b) && same(a.c, b.c) && same(a.d, b.d) && same(a.tx, b.tx) &&
         same(a.ty, b.ty);
}

bool same(const Rect& a, const Rect& b) {
  return same(a.x, b.x) && same(a.y, b.y) && same(a.w, b.w) && same(a.h, b.h);
}

bool same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool same(const Look& a, const Look& b) {
  return a.kind == b.kind && same(a.box, b.box) && a.image == b.image && a.text == b.text &&
         same(a.size, b.size) && a.align == b.align && a.bold == b.bold && same(a.color, b.color) &&
         same(a.radius, b.radius) && same(a.outline, b.outline);
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
  int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
  int r = std::max(a.x + a.w, b.x + b.w), bt = std::max(a.y + a.h, b.y + b.h);
  return {l, t, r - l, bt - t};
}

// Boxes this close are drawn as one: each box costs a pass over the list.
constexpr int kMergeGap = 16;
// Past this many boxes, or this share of the output, the whole picture is drawn instead.
constexpr std::size_t kMaxDamage = 24;
constexpr double kMaxDamageShare = 0.6;
}  // namespace

void StageRenderer::keepOnlyLastFrame() {
  for (TextureCache* c : {&images_, &texts_, &shapes_, &solids_, &mirrors_}) c->keepOnly(frame_);
}

StageRenderer::StageRenderer(SDL_Renderer* renderer, SDL_Surface* pixels) : r_(renderer), pixels_(pixels) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r_, &info) == 0) {
    if (info.max_texture_width > 0) maxTexture_ = std::min(maxTexture_, info.max_texture_width);
    if (info.max_texture_height > 0) maxTexture_ = std::min(maxTexture_, info.max_texture_height);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  items_.reserve(256);
}

StageRenderer::~StageRenderer() {
  for (PictureInBands& b : bands_)
    if (b.texture) SDL_DestroyTexture(b.texture);
}

void StageRenderer::aim(int outputW, int outputH) {
  view_ = Viewport::fit(outputW, outputH);
  output_ = {0, 0, double(outputW), double(outputH)};
}

void StageRenderer::draw(const Clip* root, int outputW, int outputH) {
  ++frame_;
  aim(outputW, outputH);
  items_.clear();
  drawStarted_ = SDL_GetPerformanceCounter();
  madeInDraw_ = false;
  missing_ = false;
  if (root && root->present()) {
    Affine toWindow{view_.scale, 0, 0, view_.scale, view_.offsetX, view_.offsetY};
    remembering_ = true;
    visit_ = 0;
    listClip(*root, toWindow, 1);
    remembering_ = false;
    listSideBars(toWindow);
  }
  drawLacked_ = missing_;
  submit();
  if (retained_) std::swap(before_, items_);  // both keep their capacity: no allocation
  images_.trim(frame_);
  texts_.trim(frame_);
  shapes_.trim(frame_);
  solids_.trim(frame_);
  mirrors_.trim(frame_);
  dropBandsLongUnasked();
}

bool StageRenderer::prefetch(const Clip& tree, int budget) {
  std::size_t drawn = items_.size();
  makeBudget_ = budget;
  missing_ = false;
  listClip(tree, Affine{view_.scale, 0, 0, view_.scale, view_.offsetX, view_.offsetY}, 1);
  items_.resize(drawn);  // nothing of it is drawn
  makeBudget_ = -1;
  return missing_;
}

bool StageRenderer::mayMake(bool needed) {
  settled_ = false;
  if (makeBudget_ < 0) {
    // The first of a draw is always made, so that art keeps coming however little time is left.
    if (artMsPerDraw_ <= 0 || !madeInDraw_ || msSince(drawStarted_) < artMsPerDraw_) {
      madeInDraw_ = true;
      return true;
    }
    missing_ = missing_ || needed;
    return false;
  }
  if (makeBudget_ == 0) {
    missing_ = true;
    return false;
  }
  --makeBudget_;
  return true;
}

std::uint64_t StageRenderer::cacheChanges() const {
  return images_.changes() + texts_.changes() + shapes_.changes() + solids_.changes() + mirrors_.changes();
}

SDL_Rect StageRenderer::boundsOf(const Item& it) const {
  double l, t, r, b;
  if (it.kind == Item::Kind::Quad) {
    l = r = it.quad[0].x;
    t = b = it.quad[0].y;
    for (const SDL_FPoint& q : it.quad) {
      l = std::min(l, double(q.x)), r = std::max(r, double(q.x));
      t = std::min(t, double(q.y)), b = std::max(b, double(q.y));
    }
  } else if (it.angle != 0) {
    // Turned about its centre: within the circle through its corners.
    double cx = it.dst.x + it.dst.w / 2.0, cy = it.dst.y + it.dst.h / 2.0;
    double half = std::hypot(double(it.dst.w), double(it.dst.h)) / 2;
    l = cx - half, r = cx + half, t = cy - half, b = cy + half;
  } else {
    l = it.dst.x, t = it.dst.y, r = it.dst.x + it.dst.w, b = it.dst.y + it.dst.h;
  }
  // A pixel more on each side for filtered edges and rounding.
  int x0 = int(std::floor(l)) - 2, y0 = int(std::floor(t)) - 2;
  int x1 = int(std::ceil(r)) + 2, y1 = int(std::ceil(b)) + 2;
  return {x0, y0, x1 - x0, y1 - y0};
}

void StageRenderer::addDamage(SDL_Rect r) {
  SDL_Rect out{0, 0, int(output_.w), int(output_.h)};
  if (!SDL_IntersectRect(&r, &out, &r)) return;
  // Joined with every box it touches, and those with each other, until none touch.
  for (;;) {
    bool merged = false;
    for (std::size_t i = 0; i < damage_.size(); ++i) {
      SDL_Rect near{damage_[i].x - kMergeGap, damage_[i].y - kMergeGap, damage_[i].w + 2 * kMergeGap,
                    damage_[i].h + 2 * kMergeGap};
      if (overlap(near, r)) {
        r = unite(r, damage_[i]);
        damage_.erase(damage_.begin() + std::ptrdiff_t(i));
        merged = true;
        break;
      }
    }
    if (!merged) break;
  }
  damage_.push_back(r);
}

bool StageRenderer::findDamage() {
  damage_.clear();
  std::uint64_t changes = cacheChanges();
  bool comparable = retained_ && !full_ && changes == changesBefore_ && before_.size() == items_.size() &&
                    outputBefore_.w == output_.w && outputBefore_.h == output_.h;
  changesBefore_ = changes;
  outputBefore_ = output_;
  full_ = false;
  if (!comparable) return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Item& a = items_[i];
    const Item& b = before_[i];
    bool same = a.kind == b.kind && a.texture == b.texture && a.blend == b.blend && a.alpha == b.alpha &&
                a.useSource == b.useSource && (!a.useSource || sameRect(a.source, b.source)) &&
                sameFloat(a.dst.x, b.dst.x) && sameFloat(a.dst.y, b.dst.y) && sameFloat(a.dst.w, b.dst.w) &&
                sameFloat(a.dst.h, b.dst.h) && a.angle == b.angle && a.flipX == b.flipX &&
                a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
                a.color.a == b.color.a;
    for (int k = 0; same && a.kind == Item::Kind::Quad && k < 4; ++k)
      same = sameFloat(a.quad[k].x, b.quad[k].x) && sameFloat(a.quad[k].y, b.quad[k].y);
    if (same) continue;
    addDamage(b.bounds);
    addDamage(a.bounds);
    if (damage_.size() > kMaxDamage) return false;
  }
  double area = 0;
  for (const SDL_Rect& d : damage_) area += double(d.w) * d.h;
  return area <= kMaxDamageShare * output_.w * output_.h;
}

SDL_Surface* StageRenderer::ownTarget(int w, int h) const {
  if (!software_) return nullptr;
  SDL_Surface* s = pixels_;
  if (!s)
    if (SDL_Window* window = SDL_RenderGetWindow(r_)) s = SDL_GetWindowSurface(window);
  if (!s || s->w != w || s->h != h || SDL_MUSTLOCK(s) || SDL_GetRenderTarget(r_)) return nullptr;
  Uint32 f = s->format->format;
  return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888 ? s : nullptr;
}

TextureCache::Pixels StageRenderer::readablePixels(SDL_Texture* texture) const {
  TextureCache::Pixels p;
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (!software_ || !texture || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
      access != SDL_TEXTUREACCESS_STREAMING ||
      (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) || w > 0xffff)
    return p;
  p.alpha = format == SDL_PIXELFORMAT_ARGB8888;
  if (p.alpha) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return p;
    p.runs = PixelRuns({static_cast<const std::uint32_t*>(pixels), pitch / 4, w, h});
    SDL_UnlockTexture(texture);
  }
  p.readable = true;
  return p;
}

void StageRenderer::fillGround(const SDL_Rect& box) {
  if (target_) {
    if (sdlQueued_) SDL_RenderFlush(r_);
    sdlQueued_ = false;
    fillPixels({static_cast<std::uint32_t*>(target_->pixels), target_->pitch / 4, target_->w, target_->h},
               {box.x, box.y, box.x + box.w, box.y + box.h},
               SDL_MapRGBA(target_->format, palette::cream.r, palette::cream.g, palette::cream.b, 255));
    return;
  }
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, palette::cream.r, palette::cream.g, palette::cream.b, 255);
  SDL_RenderFillRect(r_, &box);
}

void StageRenderer::drawItem(const Item& it, const SDL_Rect& clip) {
  if (target_) {
    PixelBox box{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
    // SDL's queued drawing lands first, so that ours goes over it in the list's order.
    if (sdlQueued_) SDL_RenderFlush(r_);
    sdlQueued_ = false;
    if (drawOwn(it, box)) {
      ++ownDrawn_;
      return;
    }
    sdlQueued_ = true;
  }
  submitItem(it);
}

bool StageRenderer::drawOwn(const Item& it, const PixelBox& clip) {
  PixelRows rows{static_cast<std::uint32_t*>(target_->pixels), target_->pitch / 4, target_->w, target_->h};
  if (it.kind == Item::Kind::Fill) {
    if (it.blend) return false;
    // Where SDL's software renderer puts a filled rectangle: its corner and size cut to whole
    // pixels, at least one.
    int x = int(it.dst.x), y = int(it.dst.y);
    int w = std::max(int(it.dst.w), 1), h = std::max(int(it.dst.h), 1);
    PixelBox box{std::max(x, clip.x0), std::max(y, clip.y0), std::min(x + w, clip.x1),
                 std::min(y + h, clip.y1)};
    fillPixels(rows, box, SDL_MapRGBA(target_->format, it.color.r, it.color.g, it.color.b, it.color.a));
    return true;
  }
  if (it.kind != Item::Kind::Copy || it.angle != 0 || it.flipX || !it.pixels || !it.pixels->readable)
    return false;
  SDL_Rect from = it.useSource ? it.source : SDL_Rect{0, 0, it.textureW, it.textureH};
  // Only a copy at the texture's own size, which SDL too copies pixel for pixel.
  if (int(it.dst.w) != from.w || int(it.dst.h) != from.h) return false;
  bool alpha = it.pixels->alpha;
  // Never listed so (a part of a picture with alpha, an opaque one blended whole): SDL's.
  if (it.blend && (alpha ? it.useSource : it.alpha == 255)) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(it.texture, nullptr, &pixels, &pitch) != 0) return false;
  SourceRows picture{
      static_cast<const std::uint32_t*>(pixels) + std::ptrdiff_t(from.y) * (pitch / 4) + from.x, pitch / 4,
      from.w, from.h};
  int x = int(it.dst.x), y = int(it.dst.y);
  if (!it.blend) {
    // A picture without alpha gains an opaque one in a target that has the channel.
    copyPixels(rows, x, y, picture, clip, !alpha && target_->format->Amask ? target_->format->Amask : 0);
  } else if (!alpha) {
    blendPixelsEvenly(rows, x, y, picture, clip, it.alpha);
  } else if (it.alpha == 255) {
    blendPixels(rows, x, y, picture, it.pixels->runs, clip);
  } else {
    blendFadedPixels(rows, x, y, picture, it.pixels->runs, clip, it.alpha);
  }
  SDL_UnlockTexture(it.texture);
  return true;
}

void StageRenderer::submit() {
  std::size_t first = items_.size();
  while (first > 0 && !items_[first - 1].coversOutput) --first;
  bool ground = first == 0;
  if (!ground) --first;  // the covering item itself is drawn, nothing under it
  target_ = ownTarget(int(output_.w), int(output_.h));
  sdlQueued_ = true;
  ownDrawn_ = 0;

  if (findDamage()) {
    // Each box from the bottom up, clipped: the ground or the covering picture first, so a
    // pixel two boxes share is laid afresh before anything blends onto it.
    double area = 0;
    for (const SDL_Rect& d : damage_) {
      SDL_RenderSetClipRect(r_, &d);
      if (ground) fillGround(d);
      for (std::size_t i = first; i < items_.size(); ++i) {
        if (!overlap(items_[i].bounds, d)) continue;
        drawItem(items_[i], d);
      }
      area += double(d.w) * d.h;
    }
    SDL_RenderSetClipRect(r_, nullptr);
    drawnShare_ = area / (output_.w * output_.h);
    target_ = nullptr;
    return;
  }

  SDL_Rect all{0, 0, int(output_.w), int(output_.h)};
  if (ground && target_) {
    fillGround(all);
  } else if (ground) {
    SDL_SetRenderDrawColor(r_, palette::cream.r, palette::cream.g, palette::cream.b, 255);
    SDL_RenderClear(r_);
  }
  drawnShare_ = 1;
  damage_.clear();
  for (std::size_t i = first; i < items_.size(); ++i) drawItem(items_[i], all);
  target_ = nullptr;
}

void StageRenderer::submitItem(const Item& it) {
  switch (it.kind) {
    case Item::Kind::Copy:
      SDL_SetTextureBlendMode(it.texture, it.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetTextureAlphaMod(it.texture, it.alpha);
      if (it.angle == 0 && !it.flipX)
        SDL_RenderCopyF(r_, it.texture, it.useSource ? &it.source : nullptr, &it.dst);
      else
        SDL_RenderCopyExF(r_, it.texture, it.useSource ? &it.source : nullptr, &it.dst, it.angle, nullptr,
                          it.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
      break;
    case Item::Kind::Fill:
      SDL_SetRenderDrawBlendMode(r_, it.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r_, it.color.r, it.color.g, it.color.b, it.color.a);
      SDL_RenderFillRectF(r_, &it.dst);
      break;
    case Item::Kind::Quad: {
      SDL_Vertex v[4];
      for (int k = 0; k < 4; ++k) v[k] = SDL_Vertex{it.quad[k], it.color, {0, 0}};
      static const int kQuad[6] = {0, 1, 2, 2, 1, 3};
      SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(r_, nullptr, v, 4, kQuad, 6);
      break;
    }
  }
}

void StageRenderer::listClip(const Clip& clip, const Affine& parent, double alpha) {
  double a = alpha * std::clamp(clip.alpha, 0.0, 1.0);
  if (a < 1.0 / 512) return;  // nothing under a transparent clip shows either
  Listed* memo = nullptr;
  if (remembering_) {
    if (visit_ == listed_.size()) listed_.emplace_back();
    memo = &listed_[visit_++];
  }
  // The turn's sine and cosine, and the product, only for a clip that moved or whose parent did.
  bool moved = !memo || !same(memo->parent, parent) || !same(memo->x, clip.x) || !same(memo->y, clip.y) ||
               !same(memo->scaleX, clip.scaleX) || !same(memo->scaleY, clip.scaleY) ||
               !same(memo->rotation, clip.rotation);
  Affine m = moved ? parent * clip.localTransform() : memo->transform;
  if (moved && memo) {
    memo->parent = parent;
    memo->x = clip.x, memo->y = clip.y, memo->scaleX = clip.scaleX, memo->scaleY = clip.scaleY;
    memo->rotation = clip.rotation;
    memo->transform = m;
    memo->lookValid = false;  // it was listed at another place
  }
  const Look& look = clip.look();
  if (look.kind != Look::Kind::None) listLook(look, m, a, memo);
  for (int i = 0, n = clip.numChildren(); i < n; ++i) {
    const Clip* c = clip.childAt(i);
    if (c->present()) listClip(*c, m, a);
  }
}

void StageRenderer::listLook(const Look& look, const Affine& m, double alpha, Listed* memo) {
  std::uint64_t changes = cacheChanges();
  if (memo && memo->lookValid && memo->changes == changes && same(memo->alpha, alpha) &&
      same(memo->output, output_) && same(memo->look, look)) {
    for (TextureCache::Entry* e : memo->uses)
      if (e) e->used = frame_;  // as a lookup would have marked it
    if (memo->drawn) items_.push_back(memo->item);
    return;
  }
  std::size_t count = items_.size();
  settled_ = true;
  uses_[0] = uses_[1] = nullptr;
  switch (look.kind) {
    case Look::Kind::None:
      break;
    case Look::Kind::Image:
      listImage(look, m, alpha);
      break;
    case Look::Kind::Text:
      listText(look, m, alpha);
      break;
    case Look::Kind::Rect:
    case Look::Kind::Ellipse:
      listShape(look, m, alpha);
      break;
  }
  if (!memo) return;
  memo->lookValid = settled_;
  if (!settled_) return;
  memo->look = look;  // reuses the strings' storage: a new text allocates only when longer
  memo->alpha = alpha;
  memo->output = output_;
  memo->changes = changes;
  memo->drawn = items_.size() > count;
  if (memo->drawn) memo->item = items_.back();
  memo->uses[0] = uses_[0];
  memo->uses[1] = uses_[1];
}

void StageRenderer::addItem(const Item& it) {
  items_.push_back(it);
  items_.back().bounds = boundsOf(it);
}

void StageRenderer::uses(TextureCache::Entry* e) { (uses_[0] ? uses_[1] : uses_[0]) = e; }

bool StageRenderer::onScreen(const Affine& m, const Rect& box) const {
  return !box.empty() && m.apply(box).intersects(output_);
}

int StageRenderer::clampSize(double pixels) const {
  return int(std::clamp(std::lround(pixels), 1L, long(maxTexture_)));
}

SDL_Texture* StageRenderer::upload(SDL_Surface* surface, bool& opaque) {
  // In the target's own pixel format the software renderer takes its fast blending loops.
  surface = inTargetOrder(surface, opaque);
  if (!surface) return nullptr;
  // Without an alpha channel a faded copy blends with one constant alpha, several times faster
  // in the software renderer than pixel by pixel. The pixels are already that format's too:
  // named anew rather than converted.
  Uint32 format = surface->format->format;
  Uint32 named = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
  if (named == format) return pictureTexture(r_, surface);
  SDL_Surface* same =
      SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, surface->w, surface->h, 32, surface->pitch, named);
  SDL_Texture* t = same ? pictureTexture(r_, same) : nullptr;  // frees only its own header
  SDL_FreeSurface(surface);
  if (!same) opaque = false;
  return t;
}

void StageRenderer::listRowsMade(const PictureInBands& b, const Placement& p, double alpha) {
  // Turned or mirrored art is never so large; it shows once made.
  if (b.rowsMade == 0 || p.angle != 0 || p.flipX) return;
  Item it;
  it.texture = b.texture;
  it.alpha = byte(alpha);
  it.useSource = true;
  it.source = {0, 0, b.w, b.rowsMade};
  it.dst = {float(p.centre.x - p.w / 2), float(p.centre.y - p.h / 2), float(p.w),
            float(p.h * b.rowsMade / b.h)};
  addItem(it);
}

const TextureCache::Entry* StageRenderer::mirroredOf(TextureCache::Entry& e, int w, int h) {
  // Each size it is drawn at keeps its own: walkers of one pose at two sizes take turns.
  TextureKey key{{}, {std::int64_t(e.id), w, h}};
  if (TextureCache::Entry* m = mirrors_.find(key, frame_)) {
    uses(m);
    return m->texture ? m : nullptr;
  }
  settled_ = false;  // asked for again next frame, when it may be made
  // A mirrored picture changing size frame after frame (a bounce while facing left) would be
  // made again every frame: past its first, it is drawn flipped until it keeps one size.
  bool steady = e.askedW == w && e.askedH == h;
  e.askedW = w;
  e.askedH = h;
  if (e.mirrors > 0 && !steady) return nullptr;
  if (!mayMake(false)) return nullptr;  // drawn flipped meanwhile: nothing lacks
  ++e.mirrors;
  SDL_Texture* m = makeMirrored(r_, e.texture, e.w, e.h, w, h);
  // A failure is kept too: the picture is drawn flipped from then on.
  const TextureCache::Entry* made = mirrors_.put(key, m, w, h, frame_, e.opaque, readablePixels(m));
  return m ? made : nullptr;
}

void StageRenderer::listCopy(TextureCache::Entry& e, const Placement& p, double alpha, double slack) {
  if (!e.texture) return;
  Item it;
  it.texture = e.texture;
  it.pixels = &e.pixels;
  it.textureW = e.w;
  it.textureH = e.h;
  it.alpha = byte(alpha);
  double w = p.w, h = p.h;
  if (p.angle == 0 && !p.flipX) {
    // At rest a texture is drawn at its own size on whole pixels: a plain blit, crisp, and the
    // cheapest copy the software renderer has.
    if (std::fabs(w - e.w) < std::max(1.0, slack * e.w)) w = e.w;
    if (std::fabs(h - e.h) < std::max(1.0, slack * e.h)) h = e.h;
    it.dst = {float(std::round(p.centre.x - w / 2)), float(std::round(p.centre.y - h / 2)), float(w),
              float(h)};
  } else {
    it.dst = {float(p.centre.x - w / 2), float(p.centre.y - h / 2), float(w), float(h)};
    it.angle = p.angle;
    it.flipX = p.flipX;
    // Upright and mirrored: a plain copy of the mirrored picture, at the whole-pixel size the
    // renderer would draw the flipped one at.
    if (it.flipX && it.angle == 0)
      if (const TextureCache::Entry* m = mirroredOf(e, int(it.dst.w), int(it.dst.h))) {
        it.texture = m->texture;
        it.pixels = &m->pixels;
        it.textureW = m->w;
        it.textureH = m->h;
        it.flipX = false;
      }
  }
  // An opaque picture (a background) fully shown and upright is copied without blending:
  // several times cheaper in the software renderer. Turned, its corners must stay see-through.
  it.blend = !(e.opaque && it.alpha == 255 && it.angle == 0);
  it.coversOutput = !it.blend && covers(it.dst, output_);
  addItem(it);
}

void StageRenderer::listImage(const Look& look, const Affine& m, double alpha) {
  if (look.image.empty() || !onScreen(m, look.box)) return;
  Placement p = place(m, look.box);
  if (p.w < 0.5 || p.h < 0.5) return;
  double vs = view_.scale;
  int pw = clampSize(look.box.w * scaleStep(p.scaleX / vs) * vs);
  int ph = clampSize(look.box.h * scaleStep(p.scaleY / vs) * vs);
  TextureKey key{look.image, {pw, ph}};
  TextureCache::Entry* e = images_.find(key, frame_);
  uses(e);
  if (!e) {
    if (listShownPart(look, p, pw, ph, alpha)) return;
    bool inBands = picturesInBands_ && pw * ph > kBandPixels && (makeBudget_ >= 0 || artMsPerDraw_ > 0);
    BandStep step = BandStep::Whole;
    PictureInBands* bands = nullptr;
    if (inBands) {
      step = BandStep::More;
      bands = begunInBands(look.image, pw, ph);
      if (!bands) {
        // Begun only when a band may be made now: one begun for nothing would hold a texture.
        if (!mayMake()) return;
        bands = &beginInBands(look.image, pw, ph);
        step = makeBand(*bands);
      }
      bands->touched = frame_;
      while (step == BandStep::More && mayMake()) step = makeBand(*bands);
      if (step == BandStep::More) {
        listRowsMade(*bands, p, alpha);
        return;
      }
    } else if (!mayMake()) {
      return;
    }
    if (step == BandStep::Done) {
      e = images_.put(key, bands->texture, pw, ph, frame_, bands->opaque, readablePixels(bands->texture));
      bands->texture = nullptr;  // the cache's now
      dropBands(*bands);
    } else {
      if (bands) dropBands(*bands);
      SDL_Surface* s = svg_.rasterise(look.image, pw, ph);
      int sw = s ? s->w : 0, sh = s ? s->h : 0;
      bool opaque;
      SDL_Texture* t = upload(s, opaque);
      e = images_.put(key, t, sw, sh, frame_, opaque, readablePixels(t));
    }
  }
  listCopy(*e, p, alpha);
}

bool StageRenderer::listShownPart(const Look& look, const Placement& p, int pw, int ph, double alpha) {
  PixelPart shown;
  if (!shownPart(p, pw, ph, output_.w, output_.h, shown)) return false;
  TextureKey key{look.image, {pw, ph, shown.x, shown.y, shown.w, shown.h}};
  TextureCache::Entry* e = images_.find(key, frame_);
  uses(e);
  if (!e) {
    if (frame_ != 1 || makeBudget_ >= 0 || !mayMake()) return false;
    SDL_Surface* s = svg_.rasterisePart(look.image, pw, ph, SDL_Rect{shown.x, shown.y, shown.w, shown.h});
    if (!s) return false;  // the whole, then
    int sw = s->w, sh = s->h;
    bool opaque;
    SDL_Texture* t = upload(s, opaque);
    e = images_.put(key, t, sw, sh, frame_, opaque, readablePixels(t));
  }
  Placement part = p;
  part.w = shown.w;
  part.h = shown.h;
  part.centre = {std::round(p.centre.x - pw / 2.0) + shown.x + part.w / 2,
                 std::round(p.centre.y - ph / 2.0) + shown.y + part.h / 2};
  listCopy(*e, part, alpha);
  return true;
}

void StageRenderer::listText(const Look& look, const Affine& m, double alpha) {
  if (look.text.empty() || look.size <= 0 || look.color.a == 0) return;
  Placement whole = place(m, look.box);
  double vs = view_.scale;
  double k = scaleStep(std::sqrt(whole.scaleX * whole.scaleY) / vs) * vs;
  int px = int(std::lround(look.size * k));
  if (px < 1) return;
  px = std::min(px, 1024);
  // The colour is part of the texture: tinting at copy time takes a far slower path in the
  // software renderer than a plain blended copy.
  TextureKey key{look.text, {px, int(look.align), packed(look.color), look.bold}};
  TextureCache::Entry* e = texts_.find(key, frame_);
  uses(e);
  if (!e) {
    if (!mayMake()) return;
    SDL_Surface* s = text_.render(look.text, px, look.align, look.color, look.bold);
    int sw = s ? s->w : 0, sh = s ? s->h : 0;
    bool opaque;
    SDL_Texture* t = upload(s, opaque);
    e = texts_.put(key, t, sw, sh, frame_, opaque, readablePixels(t));
  }
  if (!e->texture) return;
  // The block in the clip's units (the font's em is `size` units), aligned in the box and
  // centred on its height.
  double unit = look.size / px;
  Rect r = placeText(look, e->w * unit, e->h * unit);
  if (!onScreen(m, r)) return;
  // The font comes in whole pixel sizes: the block is up to half a pixel per em off the exact
  // size, which is not worth a scaled (blurred, slow) copy.
  listCopy(*e, place(m, r), alpha, 0.5 / px + 1e-3);
}

void StageRenderer::listShape(const Look& look, const Affine& m, double alpha) {
  if (!onScreen(m, look.box)) return;
  Placement p = place(m, look.box);
  if (p.w < 0.5 || p.h < 0.5) return;
  bool ellipse = look.kind == Look::Kind::Ellipse;
  bool outlined = look.outline.a > 0;
  double vs = view_.scale;
  double kx = scaleStep(p.scaleX / vs) * vs, ky = scaleStep(p.scaleY / vs) * vs;
  double radius = look.radius * std::min(kx, ky);
  if (!ellipse && !outlined && radius < 0.5) {
    listPlainFill(look.box, m, look.color, alpha);
    return;
  }
  ShapeSpec want;
  want.ellipse = ellipse;
  want.w = clampSize(look.box.w * kx);
  want.h = clampSize(look.box.h * ky);
  want.radius = radius;
  want.outlineWidth = outlined ? kOutlineWidth * std::sqrt(kx * ky) : 0;
  want.fill = look.color;
  want.outline = look.outline;
  TextureKey key{
      {}, {ellipse, want.w, want.h, std::lround(radius * 16), packed(look.color), packed(look.outline)}};
  TextureCache::Entry* e = shapes_.find(key, frame_);
  uses(e);
  if (!e) {
    if (!mayMake()) return;
    SDL_Surface* s = rasteriseShape(want);
    int sw = s ? s->w : 0, sh = s ? s->h : 0;
    bool opaque;
    SDL_Texture* t = upload(s, opaque);
    e = shapes_.put(key, t, sw, sh, frame_, opaque, readablePixels(t));
  }
  listCopy(*e, p, alpha);
}

void StageRenderer::listSideBars(const Affine& toWindow) {
  Rect seen = view_.visibleStage();
  double artRight = kArtBounds.x + kArtBounds.w;
  if (seen.x < kArtBounds.x)
    listPlainFill({seen.x, seen.y, kArtBounds.x - seen.x, seen.h}, toWindow, palette::sideBar, 1);
  if (seen.x + seen.w > artRight)
    listPlainFill({artRight, seen.y, seen.x + seen.w - artRight, seen.h}, toWindow, palette::sideBar, 1);
}

void StageRenderer::listPlainFill(const Rect& box, const Affine& m, Color color, double alpha) {
  std::uint8_t a = byte(alpha * color.a / 255.0);
  if (a == 0) return;
  Item it;
  it.color = {color.r, color.g, color.b, a};
  if (m.b != 0 || m.c != 0) {  // turned: two triangles
    Point q[4] = {m.apply(Point{box.x, box.y}), m.apply(Point{box.x + box.w, box.y}),
                  m.apply(Point{box.x, box.y + box.h}), m.apply(Point{box.x + box.w, box.y + box.h})};
    it.kind = Item::Kind::Quad;
    for (int k = 0; k < 4; ++k) it.quad[k] = {float(q[k].x), float(q[k].y)};
    addItem(it);
    return;
  }
  // Upright (mirrored or not): only the part inside the output matters.
  Rect w = m.apply(box);
  double l = std::max(w.x, 0.0), t = std::max(w.y, 0.0);
  double r = std::min(w.x + w.w, output_.w), b = std::min(w.y + w.h, output_.h);
  if (r <= l || b <= t) return;
  it.dst = {float(l), float(t), float(r - l), float(b - t)};
  if (a == 255) {
    it.kind = Item::Kind::Fill;
    it.blend = false;
    it.coversOutput = covers(it.dst, output_);
    addItem(it);
    return;
  }
  // A see-through fill (the shade under a window): a GPU blends the rectangle itself. The
  // software renderer blends a texture copy of one constant alpha much faster than a filled
  // rectangle, so there it copies from an opaque sheet of that colour as large as the output,
  // whatever part of it this fill needs (a sheet a phone's GPU would hold for nothing).
  if (!software_) {
    it.kind = Item::Kind::Fill;
    addItem(it);
    return;
  }
  int ow = int(output_.w), oh = int(output_.h);
  TextureKey key{{}, {ow, oh, packed(Color{color.r, color.g, color.b, 255})}};
  TextureCache::Entry* e = solids_.find(key, frame_);
  uses(e);
  if (!e) {
    if (!mayMake()) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, 255));
    bool opaque;
    SDL_Texture* tex = upload(s, opaque);
    e = solids_.put(key, tex, ow, oh, frame_, opaque, readablePixels(tex));
  }
  if (!e->texture) {
    it.kind = Item::Kind::Fill;
    addItem(it);
    return;
  }
  it.kind = Item::Kind::Copy;
  it.texture = e->texture;
  it.pixels = &e->pixels;
  it.textureW = e->w;
  it.textureH = e->h;
  it.alpha = a;
  it.useSource = true;
  it.source = {0, 0, int(std::lround(it.dst.w)), int(std::lround(it.dst.h))};
  it.dst.x = float(std::round(it.dst.x));
  it.dst.y = float(std::round(it.dst.y));
  it.dst.w = float(it.source.w);
  it.dst.h = float(it.source.h);
  addItem(it);
}

}  // namespace lumi
