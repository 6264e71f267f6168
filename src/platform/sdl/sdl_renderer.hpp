#pragma once
// Draws the display tree with an SDL renderer: back to front, each present clip's look through
// its stage transform and the viewport that fits the 640 x 960 stage into the output, centred,
// on a cream ground. Art, text and shapes are rasterised at the real pixel scale and kept as
// textures, so a frame of an unchanged screen creates none.
//
// A frame is first listed (what to copy where), then submitted: whatever lies under the last
// opaque thing that covers the whole output (a screen's background) is never drawn, which
// matters in the software renderer, where every pixel blended costs.
//
// On a target that keeps its pixels between presents (SDL's software renderer), a frame whose
// list differs from the one before in only a few copies is drawn again only inside the boxes
// of those copies, old places and new: on the game screen a few walkers move over a still
// room, and redrawing the whole picture cost most of the game's time on the CPU.
//
// Into the pixels of a software renderer's target, upright copies at a texture's own size and
// opaque fills are drawn by loops of our own (sdl_blend), with SDL's arithmetic and a fraction
// of its cost; anything scaled, turned or flipped, and every other renderer, is SDL's.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_svg.hpp"
#include "platform/sdl/sdl_text.hpp"
#include "platform/sdl/sdl_texture_cache.hpp"
#include "stage/clip.hpp"
#include "stage/viewport.hpp"

namespace lumi {

struct Placement;

class StageRenderer {
 public:
  // pixels: the surface a software renderer made by SDL_CreateSoftwareRenderer draws into,
  // for our own loops to draw into as well (a window's software renderer finds its own); none:
  // SDL draws everything.
  explicit StageRenderer(SDL_Renderer* renderer, SDL_Surface* pixels = nullptr);
  StageRenderer(const StageRenderer&) = delete;
  StageRenderer& operator=(const StageRenderer&) = delete;
  ~StageRenderer();

  // Draws the tree under root (none: only the ground) into the outputW x outputH target.
  // The caller presents.
  void draw(const Clip* root, int outputW, int outputH);

  // Makes up to `budget` of the textures that drawing `tree` into the last frame's output
  // would need, drawing nothing; true while some are still missing. Run between idle frames,
  // it takes a screen's first drawing out of the frame in which the player opens it.
  bool prefetch(const Clip& tree, int budget);
  // The output the next prefetch makes its textures for (each draw aims at its own).
  void aim(int outputW, int outputH);
  // A large picture is made a band of rows at a time: in a prefetch each band is one of the
  // budget's textures, in a draw with a time for art (below) bands are made while it lasts and
  // the picture shows as far as they reach. No single step rasterises a whole background.
  void setPicturesInBands(bool inBands) { picturesInBands_ = inBands; }
  // A draw makes missing art for about this long at most (0: all it needs, whatever it costs);
  // what it leaves out shows on a later frame.
  void setArtTimePerDraw(double ms) { artMsPerDraw_ = ms; }
  // Whether the last draw left out some of its tree's art for lack of time.
  bool lastDrawLackedArt() const { return drawLacked_; }

  // Lets go of every texture the last frame did not draw.
  void keepOnlyLastFrame();

  // Textures held now, for the curious (tests, tracing).
  std::size_t texturesHeld() const {
    return images_.size() + texts_.size() + shapes_.size() + solids_.size() + mirrors_.size();
  }
  std::size_t pictureBytesHeld() const { return images_.bytes(); }
  // Share of the output's pixels drawn again in the last frame (1: all of it).
  double lastDrawnShare() const { return drawnShare_; }
  // Copies and fills of the last frame that our own loops drew (each box counts apart).
  std::size_t lastDrawnByOwnLoops() const { return ownDrawn_; }
  // The boxes the last frame was drawn in, when it was not drawn whole.
  const std::vector<SDL_Rect>& lastDamage() const { return damage_; }

  // The pictures it rasterises, to hand one made ahead.
  SvgLibrary& pictures() { return svg_; }

  // The target keeps its pixels from one present to the next: redraw only what changed.
  void setRetained(bool retained) {
    retained_ = retained;
    full_ = true;
  }
  // The target's pixels cannot be trusted (resized, exposed, reset): the next frame draws all.
  void invalidate() { full_ = true; }

 private:
  struct Item {
    enum class Kind { Copy, Fill, Quad } kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    const TextureCache::Pixels* pixels = nullptr;  // Copy: what our loops need of texture
    int textureW = 0, textureH = 0;
    bool blend = true;
    std::uint8_t alpha = 255;
    bool useSource = false;
    SDL_Rect source{};
    SDL_FRect dst{};
    double angle = 0;
    bool flipX = false;
    SDL_Color color{};     // Fill and Quad
    SDL_FPoint quad[4]{};  // Quad: a turned rectangle
    bool coversOutput = false;
    SDL_Rect bounds{};  // the pixels it may touch (boundsOf)
  };

  // What listing one clip gave in the last frame, by its place in the walk. While the clip's
  // transform, its look and the textures held are what they were, the next frame takes its
  // copy as it stands: no texture looked up by name, nothing placed again.
  struct Listed {
    Affine parent, transform;
    double x = 0, y = 0, scaleX = 0, scaleY = 0, rotation = 0;
    bool lookValid = false;  // at transform, look, alpha, output and changes below gave item
    Look look;
    double alpha = 0;
    Rect output;
    std::uint64_t changes = 0;
    bool drawn = false;
    Item item;
    TextureCache::Entry* uses[2]{};  // the textures it draws, marked used when it is taken again
  };

  void listClip(const Clip& clip, const Affine& parent, double alpha);
  // Lists look as listClip would, from what the last frame listed for the clip when that holds.
  void listLook(const Look& look, const Affine& m, double alpha, Listed* memo);
  void addItem(const Item& it);  // with its bounds
  // A texture the look being listed draws.
  void uses(TextureCache::Entry* e);
  void listImage(const Look& look, const Affine& m, double alpha);
  // The window's first frame makes a picture that reaches well past the output (a background,
  // drawn beyond the stage for taller and wider screens) only for the part it shows, so that
  // the frame is on screen sooner; that part serves while the picture stays where it was, and
  // anywhere else the whole is made. False when the whole is to be drawn.
  bool listShownPart(const Look& look, const Placement& p, int pw, int ph, double alpha);
  void listText(const Look& look, const Affine& m, double alpha);
  void listShape(const Look& look, const Affine& m, double alpha);
  void listPlainFill(const Rect& box, const Affine& m, Color color, double alpha);
  // Frames a window wider than the art with bars, over whatever lies beside it.
  void listSideBars(const Affine& toWindow);
  // slack: how far (a fraction of the texture's size) the drawn size may be off and still be
  // copied at the texture's own size.
  void listCopy(TextureCache::Entry& e, const Placement& p, double alpha, double slack = 0);
  // e's picture mirrored at w x h pixels, made now if it may be; null: draw it flipped.
  const TextureCache::Entry* mirroredOf(TextureCache::Entry& e, int w, int h);
  void submit();
  // it drawn inside clip, by our own loops where they apply, else by SDL.
  void drawItem(const Item& it, const SDL_Rect& clip);
  bool drawOwn(const Item& it, const PixelBox& clip);
  void submitItem(const Item& it);
  void fillGround(const SDL_Rect& box);
  // The surface our loops draw into this frame; null: SDL draws everything.
  SDL_Surface* ownTarget(int w, int h) const;
  TextureCache::Pixels readablePixels(SDL_Texture* texture) const;
  SDL_Rect boundsOf(const Item& it) const;
  // Fills damage_ with the boxes that differ from the last frame; false when the whole
  // picture must be drawn.
  bool findDamage();
  void addDamage(SDL_Rect r);
  std::uint64_t cacheChanges() const;
  // Whether a missing texture may be made now. `needed`: without it the draw lacks art (a
  // mirrored copy is not: the picture is drawn flipped meanwhile).
  bool mayMake(bool needed = true);
  SDL_Texture* upload(SDL_Surface* surface, bool& opaque);  // frees the surface
  // A picture larger than this is made in bands of about this many pixels: some 10 ms each on
  // a slow phone.
  static constexpr int kBandPixels = 48 * 1024;
  struct PictureInBands {
    std::string name;
    int w = 0, h = 0, rowsMade = 0;
    bool opaque = true;
    SDL_Texture* texture = nullptr;
    std::uint64_t touched = 0;  // the frame that last asked for it
  };
  // The picture at w x h being made in bands, if it is.
  PictureInBands* begunInBands(const std::string& name, int w, int h);
  PictureInBands& beginInBands(const std::string& name, int w, int h);
  // One more band into b; Done once it holds all of the picture, Whole when the picture
  // cannot be made in bands.
  enum class BandStep { More, Done, Whole };
  BandStep makeBand(PictureInBands& b);
  void dropBands(const PictureInBands& b);
  void dropBandsLongUnasked();
  // The rows of b made so far, over the top of the picture's place.
  void listRowsMade(const PictureInBands& b, const Placement& p, double alpha);
  bool onScreen(const Affine& m, const Rect& box) const;
  int clampSize(double pixels) const;

  SDL_Renderer* r_;
  SDL_Surface* pixels_ = nullptr;
  SDL_Surface* target_ = nullptr;  // while a frame is submitted: where our loops draw
  bool sdlQueued_ = false;         // SDL may hold drawing not yet done in target_
  std::size_t ownDrawn_ = 0;
  int maxTexture_ = 4096;
  Viewport view_;
  Rect output_;
  std::uint64_t frame_ = 0;
  std::vector<Item> items_;     // kept between frames: listing a frame allocates nothing
  std::vector<Item> before_;    // the last frame's list, where the target kept its pixels
  std::vector<Listed> listed_;  // by place in the walk; grows with the tree, never shrinks
  std::size_t visit_ = 0;       // the walk's next place in listed_
  bool remembering_ = false;    // a frame's walk, not a prefetch's
  // The look being listed may be taken again as it stands: it made no texture and found every
  // one it draws (a mirrored picture not yet made is asked for again next frame).
  bool settled_ = true;
  TextureCache::Entry* uses_[2]{};
  std::vector<SDL_Rect> damage_;
  bool retained_ = false, full_ = true;
  std::uint64_t changesBefore_ = 0;
  Rect outputBefore_;
  int makeBudget_ = -1;  // textures a prefetch may still make; -1: no prefetch running
  bool missing_ = false;
  double drawnShare_ = 1;
  bool picturesInBands_ = false;
  std::vector<PictureInBands> bands_;  // begun, not done yet
  double artMsPerDraw_ = 0;
  std::uint64_t drawStarted_ = 0;  // on the performance counter
  bool madeInDraw_ = false;
  bool drawLacked_ = false;
  SvgLibrary svg_;
  TextRasterizer text_;
  bool software_ = true;  // SDL's software renderer, whose blending costs by the pixel
  TextureCache images_{256, std::size_t(256) << 20};
  TextureCache texts_{300, std::size_t(64) << 20};
  TextureCache shapes_{200, std::size_t(64) << 20};
  TextureCache solids_{8, std::size_t(64) << 20};
  TextureCache mirrors_{128, std::size_t(32) << 20};  // pictures mirrored, by picture and size
};

}  // namespace lumi
