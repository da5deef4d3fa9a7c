/*
 * Exercises the fill and raycast behaviour of Image on a scene with a 1080x1920 canvas. The fill
 * tests set an amount, method and origin and read the resulting local rectangle back, and the
 * raycast test probes one object that carries both an image and a text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "UiTestScene.h"
#include "engine/ui/Image.h"

namespace {

using engine::FillMethod;
using engine::FillOrigin;
using engine::Image;
using engine::Rect;

TEST(ImageTest, FillAmountStaysWithinZeroAndOne) {
  uitest::UiScene ui;
  auto* image = ui.Rect("bar", nullptr, {0, 0}, {400, 20})->gameObject()->AddComponent<Image>();
  const struct {
    float in, out;
  } cases[] = {{-0.2f, 0}, {0, 0},    {0.37f, 0.37f},
               {1, 1},     {1.3f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    image->SetFillAmount(c.in);
    // NaN compares unequal to itself, so the last row passes only if the setter turns it into a
    // real 0.
    EXPECT_EQ(image->fillAmount(), c.out) << "in " << c.in;
  }
}

TEST(ImageTest, HorizontalFillDrawsAStripFromItsOrigin) {
  uitest::UiScene ui;
  auto* image = ui.Rect("bar", nullptr, {0, 0}, {400, 20})->gameObject()->AddComponent<Image>();
  image->SetFillAmount(0.25f);
  const struct {
    FillMethod method;
    FillOrigin origin;
    Rect expected;  // local, pivot at the centre: the whole bar is x -200..200, y -10..10
  } cases[] = {
      {FillMethod::None, FillOrigin::Left, {{-200, -10}, {200, 10}}},
      {FillMethod::Horizontal, FillOrigin::Left, {{-200, -10}, {-100, 10}}},
      {FillMethod::Horizontal, FillOrigin::Right, {{100, -10}, {200, 10}}},
  };
  // One image serves every row, and its amount stays 0.25: a quarter of 400 is a 100-unit strip,
  // while None ignores the amount and keeps the whole bar.
  for (const auto& c : cases) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    EXPECT_EQ(image->FilledRect(), c.expected)
        << "method " << static_cast<int>(c.method) << " origin " << static_cast<int>(c.origin);
  }
}

TEST(ImageTest, ImagesCatchPointersAndTextsDoNot) {
  uitest::UiScene ui;
  engine::GameObject* go = ui.Rect("face", nullptr, {0, 0}, {100, 100})->gameObject();
  auto* image = go->AddComponent<Image>();
  auto* label = go->AddComponent<engine::Text>();
  // The face covers x 490..590 around the screen centre, so 540 hits it and 700 misses.
  EXPECT_TRUE(image->Raycast({540, 960}));
  EXPECT_FALSE(label->Raycast({540, 960}));
  EXPECT_FALSE(image->Raycast({700, 960}));
  image->SetEnabled(false);
  EXPECT_FALSE(image->Raycast({540, 960}));
}

}  // namespace
