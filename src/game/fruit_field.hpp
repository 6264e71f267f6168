#pragma once
// The fruits on the field, for what plays the game from outside (the headless driver's
// tap-fruit, the browser tests' query): the game screen answers, nothing else is exposed.
#include <vector>

#include "stage/clip.hpp"

namespace lumi {

class FruitField {
 public:
  virtual ~FruitField() = default;
  // In the order they came onto the field.
  virtual std::vector<Clip*> fruitClips() const = 0;
  // The field of this screen clip; nullptr when it is no game screen.
  static const FruitField* of(const Clip* screen);
};

}  // namespace lumi
