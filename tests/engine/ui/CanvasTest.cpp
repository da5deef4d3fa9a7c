#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/support/EngineWith.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace {

using TestEngine = testing_support::EngineWith<engine::EventSystem, engine::TweenSystem>;

using engine::Canvas;
using engine::Vec2;

struct ScaleCase {
  Vec2 screen;
  float match;
  float expected;
};

TEST(CanvasTest, ScaleFactorIsTheLogAverageOfWidthAndHeightRatios) {
  const Vec2 reference{1080, 1920};
  const ScaleCase cases[] = {
      {{1080, 1920}, 0.5f, 1.0f},
      {{540, 960}, 0.5f, 0.5f},
      {{2160, 3840}, 0.5f, 2.0f},
      // Landscape desktop window: width ratio 16/9, height ratio 9/16 cancel out.
      {{1920, 1080}, 0.5f, 1.0f},
      // Width ratio 1, height ratio 1/2: the geometric mean, not the arithmetic one (0.75).
      {{1080, 960}, 0.5f, std::sqrt(0.5f)},
      {{1080, 960}, 0.0f, 1.0f},
      {{1080, 960}, 1.0f, 0.5f},
      // A minimised window reports no size: lay out at scale 1.
      {{0, 0}, 0.5f, 1.0f},
      {{1080, -5}, 0.5f, 1.0f},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, reference, c.match), c.expected, 1e-5f);
  }
}

// Expanding, the whole reference rectangle fits on any screen: a landscape window scales by
// its height, a narrow portrait one by its width.
TEST(CanvasTest, ExpandScalesByTheSmallerRatio) {
  const Vec2 reference{1080, 1920};
  const struct {
    Vec2 screen;
    float expected;
  } cases[] = {{{1080, 1920}, 1.0f},           {{960, 540}, 540.0f / 1920},
               {{1920, 1080}, 1080.0f / 1920}, {{400, 700}, 700.0f / 1920},
               {{400, 900}, 400.0f / 1080},    {{0, 0}, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    EXPECT_NEAR(Canvas::ExpandScaleFactorFor(c.screen, reference), c.expected, 1e-6f);
    const Vec2 size = c.screen / Canvas::ExpandScaleFactorFor(c.screen, reference);
    if (c.screen.x > 0) {
      EXPECT_GE(size.x, reference.x - 0.01f);
      EXPECT_GE(size.y, reference.y - 0.01f);
    }
  }
}

TEST(CanvasTest, FollowsTheScreenAndConvertsBetweenCanvasAndScreen) {
  TestEngine engine;
  auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<Canvas>();

  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  EXPECT_EQ(canvas->size(), Vec2(1080, 1920));

  engine::Screen::SetSize(540, 960);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  // Canvas units stay reference pixels: the whole screen is still 1080×1920 of them.
  EXPECT_EQ(canvas->size(), Vec2(1080, 1920));
  EXPECT_EQ(canvas->CanvasToScreen({540, 960}), Vec2(270, 480));
  EXPECT_EQ(canvas->ScreenToCanvas({270, 480}), Vec2(540, 960));

  // A wider screen at the same height gives more canvas units across.
  engine::Screen::SetSize(1080 * 2, 1920);
  const float s = canvas->scaleFactor();
  EXPECT_NEAR(s, std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(canvas->size().x, 2160 / s, 1e-3f);
  EXPECT_NEAR(canvas->size().y, 1920 / s, 1e-3f);
}

TEST(CanvasTest, UnusableScreenSizeIsLoggedOnceAndLaidOutAtScaleOne) {
  TestEngine engine;
  auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<Canvas>();
  engine::LogCapture log;
  engine::Screen::SetSize(0, 0);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  EXPECT_EQ(log.Count("screen size 0x0"), 1);
  EXPECT_EQ(canvas->size(), Vec2(0, 0));
}

TEST(CanvasTest, RefusesAReferenceResolutionThatIsNotPositive) {
  TestEngine engine;
  auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<Canvas>();
  engine::LogCapture log;
  canvas->SetReferenceResolution({0, 1920});
  EXPECT_EQ(canvas->referenceResolution(), Vec2(1080, 1920));
  EXPECT_TRUE(log.Contains("reference resolution"));

  canvas->SetReferenceResolution({540, 960});
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
}

}  // namespace
