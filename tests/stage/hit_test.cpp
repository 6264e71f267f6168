// Hit tests in stage coordinates through the parents' transforms.
#include <gtest/gtest.h>

#include "stage_fixture.hpp"

namespace lumi::test {
namespace {

TEST(HitTest, PointAgainstShapeThroughScaledAndMovedParents) {
  StageFixture f;
  Clip* parent = f.root->add<Clip>("p");
  parent->x = 100;
  parent->y = 200;
  parent->scaleX = -2;  // mirrored and doubled
  Clip* mat = parent->add<Clip>("mat");
  mat->setHitShape(HitShape::ellipse({0, -10, 40, 20}));
  // Local (20, 0), the ellipse centre, lies at stage (100 - 40, 200).
  EXPECT_TRUE(mat->hitTestPoint({60, 200}));
  EXPECT_TRUE(mat->hitTestPoint({25, 200}));    // local x 37.5: inside
  EXPECT_FALSE(mat->hitTestPoint({140, 200}));  // the unmirrored side
  EXPECT_FALSE(mat->hitTestPoint({22, 208}));   // inside the box, outside the ellipse
}

TEST(HitTest, BoundingRectanglesOfTwoClips) {
  StageFixture f;
  Clip* a = f.root->add<Clip>("a");
  a->setLook(Look::fill({-10, -10, 20, 20}, {}));
  Clip* b = f.root->add<Clip>("b");
  b->setLook(Look::fill({-10, -10, 20, 20}, {}));
  b->x = 19;
  EXPECT_TRUE(a->hitTestObject(*b));
  b->x = 20;
  EXPECT_FALSE(a->hitTestObject(*b));
  b->visible = false;
  b->x = 0;
  EXPECT_FALSE(a->hitTestObject(*b));
}

}  // namespace
}  // namespace lumi::test
