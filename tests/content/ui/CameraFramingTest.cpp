// The shots of the scene against the menus laid over them, the whole game headless on a
// portrait phone and in a landscape window: during play the brush, up to the top of its hop,
// and the next nail stay on the screen below the HUD's progress bar; at the end of a won level
// the highest finish board a star reached stands above the end menu's card.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "autoplay/Autoplayer.h"
#include "engine/app/Application.h"
#include "engine/camera/Camera.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/EndGameMenu.h"
#include "game/menus/InGameMenu.h"
#include "game/menus/MenuManager.h"
#include "game/model/GameData.h"
#include "game/views/PaintboardViewController.h"
#include "game/views/PlayerViewController.h"
#include "game/views/StarViewController.h"
#include "game/views/StarboardViewController.h"
#include "sdk/mediation/MediationAgent.h"
#include "support/GameFixture.h"

namespace {

using engine::Bounds;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using game::SessionState;
using testing_support::GameFixture;

struct ScreenCase {
  const char* name;
  int width;
  int height;
};

// The screen box of world bounds through the main camera (pixels, origin bottom-left).
Rect OnScreen(const Bounds& b) {
  Vec2 lo{1e9f, 1e9f};
  Vec2 hi{-1e9f, -1e9f};
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner{(i & 1) ? b.max().x : b.min().x, (i & 2) ? b.max().y : b.min().y,
                      (i & 4) ? b.max().z : b.min().z};
    const Vec3 p = engine::Camera::main()->WorldToScreenPoint(corner);
    lo = glm::min(lo, Vec2(p));
    hi = glm::max(hi, Vec2(p));
  }
  return {lo, hi};
}

// The same around the renderers of `object` and below, stars that ride on it left out.
Rect OnScreen(const engine::GameObject& object) {
  Bounds all;
  bool first = true;
  for (const auto* r : object.GetComponentsInChildren<engine::MeshRenderer>()) {
    if (r->gameObject()->GetComponentInParent<game::StarViewController>() != nullptr) continue;
    if (first) {
      all = r->bounds();
      first = false;
    } else {
      all.Encapsulate(r->bounds());
    }
  }
  return OnScreen(all);
}

template <typename T>
T* MenuOf() {
  return game::MenuManager::Instance()->gameObject()->GetComponentInChildren<T>(true);
}

class CameraFramingTest : public testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    sdk::MediationAgent::SetAdsDisabled(true);
    engine::Screen::SetSize(GetParam().width, GetParam().height);
  }
  void TearDown() override { sdk::MediationAgent::SetAdsDisabled(false); }

  // The nail the brush goes for next: that of the first board whose nail it has not passed.
  const game::PaintboardViewController* NextBoard() {
    const float z = game_.session()->player->transform().position().z;
    const auto& boards = game_.session()->paintboards;
    for (std::size_t i = 0; i < boards.size(); ++i) {
      if (boards[i]->paintableTexture()->worldBounds().max().z > z) {
        // On a nail already: the one after it is the next one to see.
        const bool onIt = boards[i]->paintableTexture()->worldBounds().min().z <= z + 1.0f;
        if (!onIt) return boards[i];
        return i + 1 < boards.size() ? boards[i + 1] : nullptr;
      }
    }
    return nullptr;
  }

  GameFixture game_;
};

TEST_P(CameraFramingTest, PlayKeepsTheBrushAndTheNextNailBelowTheHudAndTheWinShowsTheTower) {
  auto& player = game_.engine().Register<autoplay::Autoplayer>();
  player.Configure({.levels = 1});
  ASSERT_TRUE(game_.RunUntilState(SessionState::PLAY, 60));
  // The game shot takes over from the start shot in a one-second blend.
  game_.Frames(70);
  const float width = static_cast<float>(GetParam().width);
  const Rect hud = MenuOf<game::InGameMenu>()
                       ->currentLevel->gameObject()
                       ->parent()
                       ->GetComponent<engine::RectTransform>()
                       ->ScreenRect();
  int looked = 0;
  float highestBrush = 0;
  while (game_.session()->state() == SessionState::PLAY && !game_.session()->isFinalJump) {
    const Rect brush = OnScreen(*game_.session()->player->gameObject());
    EXPECT_LT(brush.max.y, hud.min.y) << "frame " << looked << ": the brush under the HUD";
    EXPECT_GT(brush.min.y, 0) << "frame " << looked;
    EXPECT_GT(brush.min.x, 0) << "frame " << looked;
    EXPECT_LT(brush.max.x, width) << "frame " << looked;
    highestBrush = std::max(highestBrush, brush.max.y);
    if (const game::PaintboardViewController* next = NextBoard()) {
      const Rect nail = OnScreen(next->paintableTexture()->worldBounds());
      EXPECT_LT(nail.max.y, hud.min.y) << "frame " << looked << ": the next nail under the HUD";
      EXPECT_GT(nail.min.x, 0) << "frame " << looked;
      EXPECT_LT(nail.max.x, width) << "frame " << looked;
    }
    if (HasFailure()) break;  // one frame says it
    ++looked;
    game_.Frame();
  }
  EXPECT_GT(looked, 300);
  EXPECT_GT(highestBrush, hud.min.y * 0.6f) << "the hops were looked at";

  // The end: as each star lands on its board, that board stands above the end menu's card.
  ASSERT_TRUE(game_.RunUntilState(SessionState::END_ANIMATION, 600));
  ASSERT_TRUE(game_.session()->isLevelCompleted);
  game::SessionData& s = *game_.session();
  ASSERT_GE(s.stars.size(), 2u);
  const Rect card = MenuOf<game::EndGameMenu>()
                        ->gameOverText->gameObject()
                        ->parent()
                        ->GetComponent<engine::RectTransform>()
                        ->ScreenRect();
  std::size_t landed = 0;
  for (int frame = 0; frame < 900 && landed < s.stars.size(); ++frame) {
    game_.Frame();
    const Vec3 star = s.stars[landed]->transform().position();
    if (glm::distance(star, s.starboards[landed]->starContainer->position()) > 0.05f) continue;
    const Rect board = OnScreen(*s.starboards[landed]->gameObject());
    EXPECT_GT(board.min.y, card.max.y) << "star " << landed << ": its board above the card";
    EXPECT_LT(board.max.y, static_cast<float>(GetParam().height)) << "star " << landed;
    ++landed;
  }
  EXPECT_EQ(landed, s.stars.size());
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraFramingTest,
                         testing::Values(ScreenCase{"PortraitPhone", 1080, 1920},
                                         ScreenCase{"LandscapeWindow", 1920, 1080}),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
