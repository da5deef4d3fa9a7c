// Flat things in the world: sprites, particles and text labels, drawn over and behind the
// meshes by depth.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DemoScene.h"
#include "DesktopTestWindow.h"
#include "engine/camera/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Rect.h"
#include "platform/gl/GlRenderer.h"

namespace {

using desktoptest::ColorNear;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Places sprites, particles and text labels in front of a camera, renders them, and checks the
// centre pixel or the box around the label's ink. The camera starts at z -5 on the axis through
// the origin, so whatever lies on that axis lands in the middle of the frame, which serves as the
// reference point throughout. Labels are drawn in a colour of their own so that their ink can be
// told from the black background. Tests change one object or the camera between frames and render
// again to see the effect.
constexpr Color kBackground{0, 0, 0};
constexpr Color kInk{1, 0.8f, 0.2f};

class WorldRenderTest : public desktoptest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The base SetUp may have skipped the test, in which case camera_ stays null.
    if (IsSkipped()) return;
    camera_ = desktoptest::AddCamera({0, 0, -5});
    camera_->SetBackgroundColor(kBackground);
  }

  engine::Rgba8 Centre(const platform::FrameImage& f) const {
    return f.At(f.width / 2, f.height / 2);
  }

  static engine::Rect InkBox(const platform::FrameImage& f) {
    return desktoptest::FindInk(f, kInk).box;
  }

  engine::TextLabel* AddLabel(const Vec3& position, std::string text) {
    GameObject* go = GameObject::Create("Label");
    go->transform().SetPosition(position);
    auto* label = go->AddComponent<engine::TextLabel>(std::move(text));
    label->SetColor(kInk);
    // One world unit, which the size test below turns into pixels to judge the ink's height.
    label->SetCharacterHeight(1.0f);
    return label;
  }

  engine::Camera* camera_ = nullptr;
};

TEST_F(WorldRenderTest, SpritesAndParticlesShowTheirColourInFrontOfTheCamera) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> add;
    Color expected;
  } const cases[] = {
      {"sprite",
       [](GameObject& go) {
         go.AddComponent<engine::SpriteRenderer>(Color{0.2f, 0.9f, 0.4f}, Vec2{2, 2});
       },
       {0.2f, 0.9f, 0.4f}},
      {"half-transparent sprite",
       [](GameObject& go) {
         // White at half alpha over the black background gives the middle grey expected below.
         go.AddComponent<engine::SpriteRenderer>(Color{1, 1, 1, 0.5f}, Vec2{2, 2});
       },
       {0.5f, 0.5f, 0.5f}},
      {"particles",
       [](GameObject& go) {
         engine::ParticleSystem::Settings s;
         s.startColor = {0.9f, 0.3f, 0.8f};
         s.startSize = 1.5f;
         // Without speed the burst stays on the camera's axis, and the long lifetime keeps it
         // alive while the frames are drawn.
         s.startSpeed = 0;
         s.lifetime = 100;
         s.burstCount = 5;
         go.AddComponent<engine::ParticleSystem>(s)->Play();
       },
       {0.9f, 0.3f, 0.8f}},
  };
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create(c.name);
    c.add(*go);
    const platform::FrameImage frame = RenderFrames();
    EXPECT_TRUE(ColorNear(Centre(frame), c.expected)) << c.name;
    EXPECT_GT(platform_->renderer().lastFrame().worldQuads, 0) << c.name;
    // Each case is drawn at the same spot, so one left behind could cover the next or stand in for
    // it.
    engine::Scene::Current()->DestroyImmediate(go);
  }
  EXPECT_TRUE(ColorNear(Centre(RenderFrames()), kBackground)) << "nothing left";
}

TEST_F(WorldRenderTest, MeshesHideWhatIsBehindThemAndNotWhatIsInFront) {
  // An opaque box at depth 5; a sprite either behind it or in front of it.
  desktoptest::AddBox({0, 0, 5}, {3, 3, 1}, {0, 0, 1}, engine::MaterialKind::Unlit);
  GameObject* go = GameObject::Create("Sprite");
  go->AddComponent<engine::SpriteRenderer>(Color{1, 0, 0}, Vec2{1, 1});
  // Seen from z -5, the box spans distances 9.5 to 10.5. The sprite is 13 away here and 7 away
  // after the second move.
  go->transform().SetPosition({0, 0, 8});
  EXPECT_TRUE(ColorNear(Centre(RenderFrames()), {0, 0, 1})) << "sprite behind the box";
  go->transform().SetPosition({0, 0, 2});
  EXPECT_TRUE(ColorNear(Centre(RenderFrames()), {1, 0, 0})) << "sprite in front";
}

TEST_F(WorldRenderTest, LabelsAreCharacterHeightTallAndAnchoredByAlignment) {
  engine::TextLabel* label = AddLabel({0, 0, 5}, "x50");
  const desktoptest::Ink found = desktoptest::FindInk(RenderFrames(), kInk);
  ASSERT_TRUE(found.found()) << "no label drawn";
  // A solid rectangle in the label's colour would pass the size checks, so the share of the box
  // that is inked is limited too.
  EXPECT_LT(found.coverage(), 0.75f) << "letters, not blocks";
  const engine::Rect& ink = found.box;
  // One world unit of line height at 10 units from the camera, in pixels.
  const float unit =
      camera_->WorldToScreenPoint({0, 0.5f, 5}).y - camera_->WorldToScreenPoint({0, -0.5f, 5}).y;
  EXPECT_LT(ink.height(), unit * 1.01f) << "glyphs stay within the line";
  EXPECT_GT(ink.height(), unit * 0.5f) << "digits fill most of it";
  const float centreX = static_cast<float>(width()) / 2;
  // The alignment has not been set yet, so this checks the default one.
  EXPECT_NEAR(ink.center().x, centreX, unit * 0.1f) << "centred";
  EXPECT_NEAR(ink.center().y, static_cast<float>(height()) / 2, unit * 0.25f);

  label->SetAlignment(engine::LabelAlignment::Left);
  // The label's position does not change, so the ink's left edge, and then its right edge, must
  // move to the point where its centre was.
  const engine::Rect left = InkBox(RenderFrames());
  EXPECT_NEAR(left.min.x, centreX, unit * 0.1f) << "starts at the position";
  label->SetAlignment(engine::LabelAlignment::Right);
  const engine::Rect right = InkBox(RenderFrames());
  EXPECT_NEAR(right.max.x, centreX, unit * 0.1f) << "ends at the position";
}

TEST_F(WorldRenderTest, LabelsFacingTheCameraReadTheSameFromAnySide) {
  engine::TextLabel* label = AddLabel({0, 0, 0}, "Wj");
  label->SetAlignment(engine::LabelAlignment::Left);
  // Looked at from the front and from behind: a camera-facing label starts at its position
  // and runs to the right on screen either way.
  struct Case {
    const char* name;
    Vec3 cameraPosition;
    Vec3 forward;
  } const cases[] = {{"front", {0, 0, -5}, {0, 0, 1}},
                     {"behind", {0, 0, 5}, {0, 0, -1}},
                     {"side", {5, 0, 0}, {-1, 0, 0}}};
  for (const Case& c : cases) {
    camera_->transform().SetPosition(c.cameraPosition);
    camera_->transform().SetRotation(engine::math::LookRotation(c.forward));
    const engine::Rect ink = InkBox(RenderFrames());
    // Without ink the box's left edge would say nothing about the label.
    ASSERT_GT(ink.width(), 0) << c.name;
    EXPECT_NEAR(ink.min.x, static_cast<float>(width()) / 2, 8.0f) << c.name;
  }

  // A label that does not face the camera lies in its object's plane: seen edge on, it is gone.
  label->SetFaceCamera(false);
  EXPECT_EQ(InkBox(RenderFrames()).width(), 0) << "edge on";
}

}  // namespace
