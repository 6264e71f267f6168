#pragma once
// Textures kept between frames, keyed by a name and a few numbers (pixel size, alignment,
// colours). Lookups do not allocate: the key is hashed and then compared field by field. When
// the cache grows past its limits, the entries used longest ago go, never one drawn this frame.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_blend.hpp"

namespace lumi {

struct TextureKey {
  std::string_view name;
  std::array<std::int64_t, 6> n{};
};

// What our own blending loops need of a texture: its pixels readable in place, and where its
// alpha channel (when it has one) covers.
struct TexturePixels {
  bool readable = false, alpha = false;
  PixelRuns runs;
};

class TextureCache {
 public:
  using Pixels = TexturePixels;
  struct Entry {
    SDL_Texture* texture = nullptr;
    Pixels pixels;
    int w = 0, h = 0;
    bool opaque = false;         // every pixel fully covered: may be copied without blending
    std::uint64_t id = 0;        // this picture's own, never given to another
    int mirrors = 0;             // mirrored copies made of it
    int askedW = 0, askedH = 0;  // the size it was last wanted mirrored at
    std::uint64_t used = 0;
    std::string name;
    std::array<std::int64_t, 6> n{};
  };

  TextureCache(std::size_t maxEntries, std::size_t maxBytes) : maxEntries_(maxEntries), maxBytes_(maxBytes) {}
  ~TextureCache() { clear(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The cached texture for key, marked as used in this frame; null when there is none.
  Entry* find(const TextureKey& key, std::uint64_t frame) {
    auto it = map_.find(hash(key));
    if (it == map_.end() || it->second.n != key.n || it->second.name != key.name) return nullptr;
    it->second.used = frame;
    return &it->second;
  }

  // Takes ownership of texture (which may be null: a failed rasterisation is remembered too).
  Entry* put(const TextureKey& key, SDL_Texture* texture, int w, int h, std::uint64_t frame,
             bool opaque = false, Pixels pixels = {}) {
    ++changes_;
    Entry& e = map_[hash(key)];
    if (e.texture) {  // a hash collision: the newer key wins
      bytes_ -= bytesOf(e);
      destroy(e);
    }
    e.texture = texture;
    e.pixels = std::move(pixels);
    e.id = ++lastId_;
    e.mirrors = 0;
    e.askedW = e.askedH = 0;
    e.w = w;
    e.h = h;
    e.opaque = opaque;
    e.used = frame;
    e.name.assign(key.name);
    e.n = key.n;
    bytes_ += bytesOf(e);
    return &e;
  }

  // Drops the least recently used entries once over a limit, down to three quarters of it.
  void trim(std::uint64_t frame) {
    if (map_.size() <= maxEntries_ && bytes_ <= maxBytes_) return;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> old;  // (used, hash)
    for (auto& [h, e] : map_)
      if (e.used != frame) old.emplace_back(e.used, h);
    std::sort(old.begin(), old.end());
    for (auto& [used, h] : old) {
      if (map_.size() <= maxEntries_ * 3 / 4 && bytes_ <= maxBytes_ * 3 / 4) break;
      auto it = map_.find(h);
      ++changes_;
      bytes_ -= bytesOf(it->second);
      destroy(it->second);
      map_.erase(it);
    }
  }

  // Drops every entry the given frame did not use.
  void keepOnly(std::uint64_t frame) {
    for (auto it = map_.begin(); it != map_.end();) {
      if (it->second.used == frame) {
        ++it;
        continue;
      }
      ++changes_;
      bytes_ -= bytesOf(it->second);
      destroy(it->second);
      it = map_.erase(it);
    }
  }

  void clear() {
    ++changes_;
    for (auto& [h, e] : map_) destroy(e);
    map_.clear();
    bytes_ = 0;
  }

  std::size_t size() const { return map_.size(); }
  // Counts textures made and dropped: while it stands still, a texture pointer seen before is
  // still the same picture (a dropped texture's address may come back for another).
  std::uint64_t changes() const { return changes_; }
  std::size_t bytes() const { return bytes_; }

 private:
  static std::size_t bytesOf(const Entry& e) {
    return e.texture ? std::size_t(e.w) * std::size_t(e.h) * 4 + e.pixels.runs.bytes() : 0;
  }
  static void destroy(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    e.pixels = {};
  }
  static std::uint64_t hash(const TextureKey& k) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : k.name) h = (h ^ c) * 1099511628211ull;
    for (std::int64_t v : k.n) {
      for (int i = 0; i < 8; ++i) h = (h ^ std::uint64_t((v >> (8 * i)) & 0xff)) * 1099511628211ull;
    }
    return h;
  }

  static inline std::uint64_t lastId_ = 0;
  std::size_t maxEntries_, maxBytes_;
  std::size_t bytes_ = 0;
  std::uint64_t changes_ = 0;
  std::unordered_map<std::uint64_t, Entry> map_;
};

}  // namespace lumi
