// Every frame a player sees across a level change is a finished picture of a level: the end
// of the one left or the start of the next, never the empty scene between the two, nor a flat
// wall of one colour from a camera that is not in its place yet. Each frame drawn from the
// end menu's continue to well after the next level's main menu is read back and held to that.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "GameWindow.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDrawList.h"
#include "game/business/ZelAds.h"
#include "game/business/ZelBusinessManager.h"
#include "game/menus/EndGameMenu.h"
#include "game/menus/MenuManager.h"
#include "game/model/GameData.h"
#include "game/session/Main.h"
#include "game/views/PlayerViewController.h"
#include "platform/gl/GlRenderer.h"
#include "sdk/mediation/MediationAgent.h"

namespace {

using desktoptest::IsShadeOf;
using engine::Color;
using engine::Rgba8;
using game::SessionState;

// The frame is looked at every kStep pixels across and up.
constexpr int kStep = 3;

struct Case {
  const char* name;
  bool advert;  // continue shows an interstitial first, closed by its button
};

class LevelChangeFramesTest : public desktoptest::GameWindowTest,
                              public testing::WithParamInterface<Case> {
 protected:
  // Colours that only the level's objects are drawn in: vivid or dark ones, which the pale
  // sky and the platform blocks are not.
  void LearnLevelColours() {
    for (const Color& c : desktoptest::ColoursOf(*game::Main::Instance()->gameObject(), "")) {
      const float hi = std::max({c.r, c.g, c.b});
      const float lo = std::min({c.r, c.g, c.b});
      if (hi - lo < 0.2f && hi > 0.35f) continue;
      if (std::none_of(colours_.begin(), colours_.end(), [&](const Color& k) {
            return glm::distance(k.ToVec4(), c.ToVec4()) < 0.02f;
          }))
        colours_.push_back(c);
    }
  }

  // Marks the pixels (on the kStep grid) under an opaque UI image now: the menus' cards,
  // buttons and coins, which may share a colour with the level.
  void MaskOpaqueUi(int width, int height) {
    engine::UiDrawList::Collect(ui_);
    columns_ = (width + kStep - 1) / kStep;
    mask_.assign(static_cast<std::size_t>(columns_ * ((height + kStep - 1) / kStep)), false);
    for (const engine::UiDrawItem& item : ui_) {
      if (item.kind != engine::UiDrawItem::Kind::Image || item.color.a < 0.5f) continue;
      engine::Vec2 lo = item.corners[0];
      engine::Vec2 hi = item.corners[0];
      for (const engine::Vec2& c : item.corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
      }
      for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min<float>(hi.y, height); ++y) {
        if (y % kStep != 0) continue;
        for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min<float>(hi.x, width); ++x) {
          if (x % kStep == 0)
            mask_[static_cast<std::size_t>(y / kStep * columns_ + x / kStep)] = true;
        }
      }
    }
  }

  // Holds a frame that was just drawn to both rules; `when` names it in failures.
  void ExpectFinishedPicture(const platform::FrameImage& frame, const std::string& when) {
    MaskOpaqueUi(frame.width, frame.height);
    int looked = 0;
    int level = 0;
    std::map<int, int> buckets;  // colours to 3 bits a channel
    for (int y = 0; y < frame.height; y += kStep) {
      for (int x = 0; x < frame.width; x += kStep) {
        if (mask_[static_cast<std::size_t>(y / kStep * columns_ + x / kStep)]) continue;
        const Rgba8 p = frame.At(x, y);
        ++looked;
        ++buckets[(p.r >> 5) << 6 | (p.g >> 5) << 3 | (p.b >> 5)];
        if (std::any_of(colours_.begin(), colours_.end(),
                        [&](const Color& c) { return IsShadeOf(p, c); }))
          ++level;
      }
    }
    ASSERT_GT(looked, 0) << when;
    int flattest = 0;
    for (const auto& [bucket, n] : buckets) flattest = std::max(flattest, n);
    EXPECT_GT(level, looked / 33) << when << ": the level's objects are not in the picture";
    EXPECT_LT(flattest, looked * 6 / 10) << when << ": one flat colour fills the picture";
  }

  std::vector<Color> colours_;
  std::vector<engine::UiDrawItem> ui_;
  std::vector<bool> mask_;
  int columns_ = 0;
};

TEST_P(LevelChangeFramesTest, EveryFrameDrawnAcrossTheChangeIsAFinishedPictureOfALevel) {
  sdk::MediationAgent& ads = engine::Engine::Get<sdk::MediationAgent>();
  sdk::MediationAgent::SetAdsDisabled(!GetParam().advert);
  auto* end =
      game::MenuManager::Instance()->gameObject()->GetComponentInChildren<game::EndGameMenu>(true);
  ASSERT_NE(end, nullptr);

  // A level lost at once: the brush dropped out of the course soon after the first touch.
  Frames(2);
  const engine::Vec2 play{width() * 0.5f, height() * 0.58f};
  MouseDown(play);
  Frames(1);
  MouseUp(play);
  Frames(30);
  const engine::Vec3 at = session()->player->agent().position;
  session()->player->PlacePlayer({at.x, -10.5f, at.z});
  ASSERT_TRUE(RunUntil(
      [&] {
        return session()->state() == SessionState::END_ANIMATION &&
               end->continueButton->gameObject()->activeInHierarchy() &&
               end->continueButton->IsInteractable();
      },
      600));
  if (GetParam().advert) {
    game::ZelBusinessManager::Instance()->ads->adFreeDuration = 0;  // an advert at once
    ads.Configure({.loadDelaySeconds = 0, .fillRate = 1, .closeButtonDelaySeconds = 0.2f});
    ads.LoadInterstitial();
    ASSERT_TRUE(RunUntil([&] { return ads.IsInterstitialReady(); }, 60));
  }
  LearnLevelColours();
  ExpectFinishedPicture(Capture(), "the end menu");

  Click(*end->continueButton);
  if (GetParam().advert) {
    ASSERT_TRUE(RunUntil([&] { return ads.closeButton() != nullptr; }, 120));
    Frames(1);
    Click(*ads.closeButton());
  }
  // From here to half a second into the next level, frame by frame.
  int afterStart = 0;
  int held = 0;
  for (int frame = 0; frame < 240 && afterStart < 30; ++frame) {
    const std::uint64_t drawn = platform_->renderer().framesRendered();
    Frames(1);
    if (session() != nullptr) {
      if (afterStart++ == 0) LearnLevelColours();
    }
    if (platform_->renderer().framesRendered() == drawn) {
      ++held;  // nothing drawn: the last picture stays up
      continue;
    }
    if (ads.isShowingAd()) continue;  // the advert's own picture
    ExpectFinishedPicture(Capture(), "frame " + std::to_string(frame) + " after continue");
    if (HasFailure()) break;  // one broken frame says it all
  }
  EXPECT_EQ(afterStart, 30) << "the next level came";
  EXPECT_GT(held, 0) << "the frames without a level were not drawn";
  sdk::MediationAgent::SetAdsDisabled(false);
}

INSTANTIATE_TEST_SUITE_P(Window, LevelChangeFramesTest,
                         testing::Values(Case{"Continue", false},
                                         Case{"ContinueAfterAnAdvert", true}),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
