// The 3D scene as the GL renderer draws it: lit meshes, the sky, fog, textures, paint and
// deforming meshes, read back pixel by pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "DemoScene.h"
#include "DesktopTestWindow.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/gl/GlRenderer.h"

namespace {

using desktoptest::ColorNear;
using desktoptest::CountPixels;
using desktoptest::DemoScene;
using desktoptest::MatteLitColor;
using engine::Color;
using engine::Lerp;
using engine::Vec3;

class SceneRenderTest : public desktoptest::WindowTest {
 protected:
  engine::Rgba8 Centre(const platform::FrameImage& image) const {
    return image.At(image.width / 2, image.height / 2);
  }
  const platform::RenderStats& stats() const { return platform_->renderer().lastFrame(); }

  // The sky colour the camera sees through the centre of a pixel.
  Color SkyAt(const engine::Camera& camera, int x, int y) const {
    const engine::Ray ray =
        camera.ScreenPointToRay({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
    return DemoScene::kSky.Evaluate(ray.direction.y);
  }
};

TEST_F(SceneRenderTest, DemoBoxShowsItsLitNearFaceAndTheSkyFillsTheCorners) {
  const DemoScene scene = DemoScene::Build();
  const platform::FrameImage frame = RenderFrames();
  ASSERT_EQ(frame.width, width());
  ASSERT_EQ(frame.height, height());

  // A matte box: the near face (normal -z, towards the camera) takes ambient plus the sun's
  // share. Drawing the far face instead (wrong culling) would show the ambient part alone.
  const Color nearFace =
      MatteLitColor(DemoScene::kBoxColor, {0, 0, -1}, *scene.sun, DemoScene::kAmbient);
  EXPECT_TRUE(ColorNear(Centre(frame), nearFace));
  EXPECT_EQ(stats().meshesDrawn, 1);
  EXPECT_TRUE(stats().skyDrawn);

  const int corners[4][2] = {
      {0, 0}, {0, height() - 1}, {width() - 1, 0}, {width() - 1, height() - 1}};
  for (const auto& c : corners) {
    EXPECT_TRUE(ColorNear(frame.At(c[0], c[1]), SkyAt(*scene.camera, c[0], c[1])))
        << "corner " << c[0] << ", " << c[1];
  }
}

TEST_F(SceneRenderTest, WithoutASkyTheCameraBackgroundShows) {
  DemoScene::Build();
  engine::RenderSettings::SetSkybox(nullptr);
  const platform::FrameImage frame = RenderFrames();
  EXPECT_TRUE(ColorNear(frame.At(2, 2), DemoScene::kBackground));
  EXPECT_FALSE(stats().skyDrawn);
}

TEST_F(SceneRenderTest, SkyFollowsTheDirectionTheCameraLooks) {
  const DemoScene scene = DemoScene::Build();
  scene.box->gameObject()->SetActive(false);
  struct Case {
    const char* name;
    Vec3 forward;
  } const cases[] = {
      {"level", {0, 0, 1}},
      {"up", {0, 1, 1}},
      {"steeply down", {0, -3, 1}},
  };
  for (const Case& c : cases) {
    scene.camera->transform().SetRotation(engine::math::LookRotation(glm::normalize(c.forward)));
    const platform::FrameImage frame = RenderFrames();
    EXPECT_TRUE(ColorNear(Centre(frame), SkyAt(*scene.camera, width() / 2, height() / 2)))
        << c.name;
  }
}

TEST_F(SceneRenderTest, FogBlendsByDistanceBetweenItsStartAndEnd) {
  const Color base{0.2f, 0.6f, 0.3f};
  const Color fog{0.9f, 0.9f, 0.95f};
  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogColor(fog);
  engine::RenderSettings::SetFogDistances(10, 50);
  const Color background{0.1f, 0.2f, 0.1f};
  desktoptest::AddCamera({0, 0, 0})->SetBackgroundColor(background);
  // An unlit box whose near face is `distance` units straight ahead.
  engine::MeshRenderer* box =
      desktoptest::AddBox({0, 0, 0}, {4, 4, 4}, base, engine::MaterialKind::Unlit);
  struct Case {
    float distance;
    float fogged;  // share of the fog colour
  } const cases[] = {{5, 0}, {10, 0}, {30, 0.5f}, {40, 0.75f}, {47.5f, 0.9375f}};
  for (const Case& c : cases) {
    box->transform().SetPosition({0, 0, c.distance + 2});
    const platform::FrameImage frame = RenderFrames();
    EXPECT_TRUE(ColorNear(Centre(frame), Lerp(base, fog, c.fogged))) << "at " << c.distance;
  }
  // Wholly beyond the far end it would show in the fog's colour alone: it is left out.
  box->transform().SetPosition({0, 0, 122});
  EXPECT_TRUE(ColorNear(Centre(RenderFrames()), background)) << "the background";
  EXPECT_EQ(platform_->renderer().lastFrame().meshesDrawn, 0);
  EXPECT_EQ(platform_->renderer().lastFrame().meshesCulled, 1);
  engine::RenderSettings::SetFog(false);
  box->transform().SetPosition({0, 0, 122});
  EXPECT_TRUE(ColorNear(Centre(RenderFrames()), base)) << "fog off";
}

TEST_F(SceneRenderTest, GlossinessAddsAHighlightWhereTheLightReflectsIntoTheCamera) {
  desktoptest::AddCamera({0, 0, -5});
  desktoptest::AddSun({0, 0, 1}, 0.5f);  // from behind the camera, square onto the face
  engine::RenderSettings::SetAmbientLight(Color::Black());
  const Color base{0.2f, 0.2f, 0.2f};
  engine::MeshRenderer* box = desktoptest::AddBox({0, 0, 1}, {2, 2, 2}, base);
  // Tight highlights (from MeshPass::kPerPixelGloss on) are lit per pixel, so one shows at
  // the mirror point in the middle of the face, though no vertex of the face is there.
  struct Case {
    float glossiness;
    float expected;  // 0.2 x 0.5 diffuse, plus 0.5 x glossiness at the mirror point
  } const cases[] = {{0, 0.1f}, {0.6f, 0.4f}, {0.8f, 0.5f}};
  for (const Case& c : cases) {
    box->material()->SetGlossiness(c.glossiness);
    EXPECT_TRUE(ColorNear(Centre(RenderFrames()), Color(c.expected, c.expected, c.expected)))
        << "glossiness " << c.glossiness;
  }
}

TEST_F(SceneRenderTest, TextureTimesPropertyBlockColourOnTheRightAtlasCell) {
  desktoptest::AddCamera({0, 0, -5});
  engine::MeshRenderer* box =
      desktoptest::AddBox({0, 0, 1}, {2, 2, 2}, Color::White(), engine::MaterialKind::Unlit);
  // The box's atlas: bottom row +x, -x, +y; top row -y, +z, -z. The camera sees -z.
  auto texture = std::make_shared<engine::Texture2D>(3, 2, engine::Rgba8{0, 0, 0, 255});
  texture->SetPixel(2, 1, engine::Rgba8{255, 128, 64, 255});
  texture->SetPixel(2, 0, engine::Rgba8{0, 255, 0, 255});  // +y: would show if rows were flipped
  box->material()->SetTexture(texture);

  const platform::FrameImage plain = RenderFrames();
  // Sampled at texel centres the cell is one colour; near its middle filtering leaves it be.
  EXPECT_TRUE(ColorNear(Centre(plain), Color(1, 128 / 255.0f, 64 / 255.0f)));

  engine::MaterialPropertyBlock block;
  block.SetColor(engine::MaterialPropertyBlock::kColor, {0.5f, 1, 1});
  box->SetPropertyBlock(block);
  EXPECT_TRUE(ColorNear(Centre(RenderFrames()), Color(0.5f, 128 / 255.0f, 64 / 255.0f)));
}

TEST_F(SceneRenderTest, LitTexturedSurfaceIsTextureTimesColourTimesLight) {
  const DemoScene scene = DemoScene::Build();
  const engine::Rgba8 texel{128, 255, 64, 255};
  scene.box->material()->SetTexture(std::make_shared<engine::Texture2D>(2, 2, texel));
  const Color base = DemoScene::kBoxColor;
  const Color textured{base.r * 128 / 255.0f, base.g, base.b * 64 / 255.0f};
  EXPECT_TRUE(ColorNear(Centre(RenderFrames()),
                        MatteLitColor(textured, {0, 0, -1}, *scene.sun, DemoScene::kAmbient)));
}

TEST_F(SceneRenderTest, TheNearerOfTwoOpaqueBoxesShowsWhicheverIsMadeFirst) {
  desktoptest::AddCamera({0, 0, -5});
  const Color near{1, 0, 0};
  const Color far{0, 0, 1};
  struct Case {
    const char* name;
    bool nearFirst;
  } const cases[] = {{"near made first", true}, {"far made first", false}};
  for (const Case& c : cases) {
    std::vector<engine::MeshRenderer*> boxes;
    for (int i = 0; i < 2; ++i) {
      const bool isNear = (i == 0) == c.nearFirst;
      boxes.push_back(desktoptest::AddBox({0, 0, isNear ? 0.0f : 4.0f},
                                          isNear ? Vec3{2, 2, 1} : Vec3{6, 6, 1},
                                          isNear ? near : far, engine::MaterialKind::Unlit));
    }
    const platform::FrameImage frame = RenderFrames();
    EXPECT_TRUE(ColorNear(Centre(frame), near)) << c.name;
    // The far one is larger: it shows beside the near one.
    EXPECT_TRUE(ColorNear(frame.At(width() / 2 + 240, height() / 2), far)) << c.name;
    for (engine::MeshRenderer* box : boxes) box->gameObject()->SetActive(false);
  }
}

// Glossy surfaces have a clear coat: seen from above and behind, as every shot of the game
// sees the course, a polished ball shows a bright reflection of the sky ahead on its top,
// with no sun at all; a matte one does not.
TEST_F(SceneRenderTest, AGlossyBallShowsTheReflectionOfTheSkyAhead) {
  desktoptest::AddCamera({0, 5, -5}, {0, -1, 1})->SetBackgroundColor(Color::Black());
  engine::RenderSettings::SetAmbientLight({0.3f, 0.3f, 0.3f});
  const Color red{0.8f, 0.05f, 0.15f};
  auto material = engine::Material::Make(
      {.name = "Polish", .kind = engine::MaterialKind::Lit, .color = red, .glossiness = 0.9f});
  auto* ball = engine::GameObject::Create("Ball")->AddComponent<engine::MeshRenderer>(
      engine::Meshes::Sphere({.radius = 1.5f, .segments = 48, .rings = 24}), material);
  const auto brightestGreen = [&] {
    const platform::FrameImage frame = RenderFrames();
    int most = 0;
    CountPixels(frame, {{0, 0}, {static_cast<float>(width()), static_cast<float>(height())}},
                [&](engine::Rgba8 p) {
                  if (p.r > 100) most = std::max<int>(most, p.g);  // on the red ball
                  return false;
                });
    return most;
  };
  EXPECT_GT(brightestGreen(), 140) << "a white reflection over the red";
  ball->material()->SetGlossiness(0.0f);
  EXPECT_LT(brightestGreen(), 60) << "matte: red all over";
}

// Smooth edges, by samples or by the filter: pixels that a shape's slanted edge crosses come
// out part shape, part background, while inside the shape and around it nothing changes.
// Without either every pixel is one or the other. By default a software rasteriser filters
// (each sample costs it CPU time), a GPU takes samples. The UI is drawn after the filter and
// keeps its hard edges.
TEST_F(SceneRenderTest, SamplesOrTheFilterSmoothTheEdgesOfAShape) {
  struct Case {
    const char* name;
    int samples;
    bool smoothEdges;
    bool smoothed;
  };
  const Case cases[] = {
      {"no samples, no filter", 0, false, false},
      {"the filter", 0, true, true},
      {"four samples", 4, false, true},
      {"four samples (the filter is for frames without)", 4, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::DesktopOptions options = desktoptest::HiddenWindow();
    options.keepFramesReadable = false;  // the filter draws into the window
    options.multisamples = c.samples;
    options.smoothEdges = c.smoothEdges;
    OpenWindow(options);
    desktoptest::AddCamera({0, 0, -5})->SetBackgroundColor(Color::Black());
    desktoptest::AddBox({0, 0, 1}, {2, 2, 2}, Color::White(), engine::MaterialKind::Unlit)
        ->transform()
        .SetEulerAngles({0, 0, 20});
    // A white bar in the UI, well above the box.
    engine::RectTransform* bar = desktoptest::AddUiRect({0, 700}, {400, 40});
    bar->gameObject()->AddComponent<engine::Image>()->SetColor(Color::White());
    platform_->Step(1.0f / 60.0f);
    platform_->RequestCapture();
    const platform::FrameImage frame = RenderFrames();
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(platform_->renderer().multisamples(), c.samples);
    EXPECT_EQ(platform_->renderer().smoothsEdges(), c.smoothEdges && c.samples == 0);
    const engine::Rect all{{0, 0}, {static_cast<float>(width()), static_cast<float>(height())}};
    const int blended =
        CountPixels(frame, all, [](engine::Rgba8 p) { return p.r > 40 && p.r < 215; });
    if (c.smoothed) {
      EXPECT_GT(blended, 100) << "along the box's four edges";
    } else {
      EXPECT_EQ(blended, 0);
    }
    EXPECT_TRUE(desktoptest::ColorNear(Centre(frame), Color::White()));
    EXPECT_TRUE(desktoptest::ColorNear(frame.At(5, 5), Color::Black()));
    // Down from the bar's middle, the first pixel that is not the bar's white is the
    // background's black: nothing blends the UI's edges.
    const engine::Rect r = bar->ScreenRect();
    const int x = static_cast<int>(r.center().x);
    int y = static_cast<int>(r.center().y);
    while (y > 0 && frame.At(x, y).r == 255) --y;
    EXPECT_LT(y, static_cast<int>(r.min.y) + 1) << "the bar is white down to its edge";
    EXPECT_EQ(frame.At(x, y).r, 0) << "row " << y;
  }

  OpenWindow(desktoptest::HiddenWindow());
  RenderFrames();
  EXPECT_EQ(platform_->renderer().multisamples(),
            platform_->softwareRenderer() ? 0 : platform::DesktopPlatform::kDefaultMultisamples);
  platform::DesktopOptions direct = desktoptest::HiddenWindow();
  direct.keepFramesReadable = false;
  OpenWindow(direct);
  EXPECT_EQ(platform_->renderer().smoothsEdges(), platform_->softwareRenderer());
}

TEST_F(SceneRenderTest, MeshesOutsideTheViewAreCountedAndNotDrawn) {
  desktoptest::AddCamera({0, 0, -5});
  desktoptest::AddBox({0, 0, 1}, {1, 1, 1}, Color::White(), engine::MaterialKind::Unlit);
  desktoptest::AddBox({0, 0, -10}, {1, 1, 1}, Color::White(), engine::MaterialKind::Unlit);
  desktoptest::AddBox({40, 0, 1}, {1, 1, 1}, Color::White(), engine::MaterialKind::Unlit);
  engine::MeshRenderer* edge =
      desktoptest::AddBox({3, 0, 1}, {2, 1, 1}, Color::White(), engine::MaterialKind::Unlit);
  RenderFrames();
  EXPECT_EQ(stats().meshesDrawn, 2) << "the one in the middle and the one across the edge";
  EXPECT_EQ(stats().meshesCulled, 2) << "behind the camera and far to the side";

  edge->transform().SetPosition({40, 0, 1});
  RenderFrames();
  EXPECT_EQ(stats().meshesDrawn, 1);
  EXPECT_EQ(stats().meshesCulled, 3);
}

TEST_F(SceneRenderTest, TransparentMeshesBlendOverWhatIsBehind) {
  desktoptest::AddCamera({0, 0, -5});
  const Color back{0, 0, 1};
  const Color front{1, 0, 0, 0.25f};
  desktoptest::AddBox({0, 0, 5}, {4, 4, 1}, back, engine::MaterialKind::Unlit);
  desktoptest::AddBox({0, 0, 0}, {1, 1, 1}, front, engine::MaterialKind::Unlit);
  const platform::FrameImage frame = RenderFrames();
  EXPECT_TRUE(ColorNear(Centre(frame), Color(0.25f, 0, 0.75f)));
  EXPECT_EQ(stats().meshesDrawn, 2);
}

TEST_F(SceneRenderTest, PaintShowsInTheNextFrameAndOnlyThenIsUploaded) {
  desktoptest::AddCamera({0, 0, -5});
  engine::MeshRenderer* box =
      desktoptest::AddBox({0, 0, 1}, {2, 2, 2}, Color::White(), engine::MaterialKind::Unlit);
  auto* paint = box->gameObject()->AddComponent<engine::PaintableTexture>(
      engine::PaintableTexture::Options{.width = 96, .height = 64});

  EXPECT_TRUE(ColorNear(Centre(RenderFrames()), Color::White()));
  EXPECT_EQ(stats().textureUploads, 1) << "a new texture goes up once";
  RenderFrames();
  EXPECT_EQ(stats().textureUploads, 0) << "an unchanged texture stays as it is";

  // A dab on the middle of the near face, between two frames.
  const Color red{1, 0, 0};
  ASSERT_GT(paint->PaintWithinSphere({0, 0, 0}, 0.4f, red, 1.0f), 0);
  EXPECT_TRUE(ColorNear(Centre(RenderFrames()), red));
  EXPECT_EQ(stats().textureUploads, 1);
  const platform::FrameImage after = RenderFrames();
  EXPECT_EQ(stats().textureUploads, 0);
  EXPECT_TRUE(ColorNear(Centre(after), red));
  // Beyond the dab the face keeps its base colour.
  EXPECT_TRUE(ColorNear(after.At(width() / 2 + 120, height() / 2), Color::White()));
}

TEST_F(SceneRenderTest, SharedMeshesUploadOncePerVersion) {
  desktoptest::AddCamera({0, 0, -8});
  auto mesh = engine::Meshes::Box({.size = {1, 1, 1}});
  auto material = engine::Material::Make({.kind = engine::MaterialKind::Unlit});
  for (float x : {-1.5f, 1.5f}) {
    engine::GameObject* go = engine::GameObject::Create("Copy");
    go->transform().SetPosition({x, 0, 0});
    go->AddComponent<engine::MeshRenderer>(mesh, material);
  }
  const platform::FrameImage first = RenderFrames();
  EXPECT_EQ(stats().meshesDrawn, 2);
  EXPECT_EQ(stats().meshUploads, 1);
  EXPECT_FALSE(ColorNear(Centre(first), Color::White())) << "the gap between the copies";
  RenderFrames();
  EXPECT_EQ(stats().meshUploads, 0);

  std::vector<Vec3> bigger = mesh->positions();
  for (Vec3& p : bigger) p *= 4.0f;
  mesh->SetPositions(bigger);
  const platform::FrameImage grown = RenderFrames();
  EXPECT_EQ(stats().meshUploads, 1);
  // Four units wide, the copies now cover the gap.
  EXPECT_TRUE(ColorNear(Centre(grown), Color::White()));
}

TEST_F(SceneRenderTest, SkinnedMeshesDrawTheirDeformedPositionsAndNormals) {
  const DemoScene scene = DemoScene::Build();
  scene.box->gameObject()->SetActive(false);
  auto mesh = engine::Meshes::Box({.size = {2, 2, 2}});
  const std::size_t n = mesh->vertexCount();
  const Vec3 slideBy{1.2f, 0, 0};  // clears the screen's centre, stays on the screen
  engine::BlendShape slide{"Slide", std::vector<Vec3>(n, slideBy), {}};
  std::vector<Vec3> up(n);
  for (std::size_t i = 0; i < n; ++i) up[i] = Vec3{0, 1, 0} - mesh->normals()[i];
  engine::BlendShape faceUp{"FaceUp", std::vector<Vec3>(n, Vec3{0, 0, 0}), up};
  mesh->AddBlendShape(slide);
  mesh->AddBlendShape(faceUp);
  engine::GameObject* go = engine::GameObject::Create("Skinned");
  go->transform().SetPosition({0, 0, 1});
  auto* skinned = go->AddComponent<engine::SkinnedMeshRenderer>(
      mesh, engine::Material::Make({.color = DemoScene::kBoxColor, .glossiness = 0}));

  const auto lit = [&](Vec3 normal) {
    return MatteLitColor(DemoScene::kBoxColor, normal, *scene.sun, DemoScene::kAmbient);
  };
  const int shiftedX = static_cast<int>(scene.camera->WorldToScreenPoint(slideBy).x);
  struct Case {
    const char* name;
    float slide, faceUp;
    bool atCentre;  // the box covers the centre of the screen
    Vec3 normal;    // of what the camera sees of the near face
  } const cases[] = {
      {"at rest", 0, 0, true, {0, 0, -1}},
      {"slid right", 100, 0, false, {0, 0, -1}},
      {"normals turned up", 0, 100, true, {0, 1, 0}},
      {"back at rest", 0, 0, true, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    skinned->SetBlendShapeWeight(0, c.slide);
    skinned->SetBlendShapeWeight(1, c.faceUp);
    const platform::FrameImage frame = RenderFrames();
    EXPECT_GE(stats().meshUploads, 1) << c.name << ": new weights send new geometry";
    if (c.atCentre) {
      EXPECT_TRUE(ColorNear(Centre(frame), lit(c.normal))) << c.name;
    } else {
      EXPECT_TRUE(ColorNear(frame.At(shiftedX, height() / 2), lit(c.normal))) << c.name;
      EXPECT_FALSE(ColorNear(Centre(frame), lit(c.normal))) << c.name;
    }
  }
  RenderFrames();
  EXPECT_EQ(stats().meshUploads, 0) << "unchanged weights send nothing";
}

TEST_F(SceneRenderTest, BrokenMeshIsSkippedWithOneLogLine) {
  desktoptest::AddCamera({0, 0, -5});
  auto mesh = std::make_shared<engine::Mesh>("Broken");
  mesh->SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh->SetIndices({0, 1, 7});  // no vertex 7
  engine::GameObject::Create("Broken")->AddComponent<engine::MeshRenderer>(mesh);
  engine::LogCapture log;
  RenderFrames(3);
  EXPECT_EQ(stats().meshesDrawn, 0);
  EXPECT_EQ(log.Count("'Broken' is not drawn"), 1);

  // Mended, the next version is judged again and drawn; broken once more, it is not drawn
  // from the copy of the good version left on the GPU.
  mesh->SetIndices({0, 1, 2});
  RenderFrames(2);
  EXPECT_EQ(stats().meshesDrawn, 1);
  mesh->SetIndices({0, 1, 9});
  RenderFrames(3);
  EXPECT_EQ(stats().meshesDrawn, 0);
  EXPECT_EQ(log.Count("'Broken' is not drawn"), 2);
}

TEST_F(SceneRenderTest, FreedObjectsLeaveNothingBehindInTheCaches) {
  desktoptest::AddCamera({0, 0, -5});
  engine::MeshRenderer* box =
      desktoptest::AddBox({0, 0, 1}, {2, 2, 2}, Color::White(), engine::MaterialKind::Unlit);
  box->gameObject()->AddComponent<engine::PaintableTexture>();
  auto mesh = engine::Meshes::Box({});
  mesh->AddBlendShape({"Grow", std::vector<Vec3>(mesh->vertexCount(), Vec3{0, 0, 0}), {}});
  auto* skinned =
      engine::GameObject::Create("Skinned")->AddComponent<engine::SkinnedMeshRenderer>(mesh);
  RenderFrames();
  const platform::GlRenderer& renderer = platform_->renderer();
  EXPECT_EQ(renderer.textureCache().size(), 1u);
  EXPECT_EQ(renderer.meshCache().deformedCount(), 1u);

  // A new renderer or texture may be made at the address of a freed one: what the caches
  // knew of the old one must be gone by then.
  engine::Scene::Current()->Destroy(box->gameObject());
  engine::Scene::Current()->Destroy(skinned->gameObject());
  RenderFrames();
  EXPECT_EQ(renderer.textureCache().size(), 0u);
  EXPECT_EQ(renderer.meshCache().deformedCount(), 0u);
}

TEST_F(SceneRenderTest, ATextureMadeWhereAFreedOneWasIsUploadedAsItself) {
  // The same storage, the same size and the same version: only the id tells them apart.
  alignas(engine::Texture2D) unsigned char storage[sizeof(engine::Texture2D)];
  auto* const slot = reinterpret_cast<engine::Texture2D*>(storage);
  platform::GlTextureCache textures;
  const auto firstTexel = [](GLuint id) {
    std::vector<engine::Rgba8> texels(4);
    glBindTexture(GL_TEXTURE_2D, id);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels[0];
  };

  engine::Texture2D* red = std::construct_at(slot, 2, 2, engine::Rgba8{255, 0, 0, 255});
  EXPECT_EQ(firstTexel(textures.Prepare(*red, 1)), (engine::Rgba8{255, 0, 0, 255}));
  std::destroy_at(red);
  engine::Texture2D* green = std::construct_at(slot, 2, 2, engine::Rgba8{0, 255, 0, 255});
  EXPECT_EQ(green->version(), 1u) << "a fresh texture, like the red one was";

  EXPECT_EQ(firstTexel(textures.Prepare(*green, 2)), (engine::Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(textures.uploads(), 2);
  // The freed texture's copy is not drawn any more and goes with the next eviction.
  EXPECT_EQ(textures.size(), 2u);
  textures.EvictUnused(602, 600);
  EXPECT_EQ(textures.size(), 1u);
  std::destroy_at(green);
}

TEST_F(SceneRenderTest, CopiesNotDrawnForLongAreFreed) {
  engine::GameObject* go = engine::GameObject::Create("Box");
  auto* renderer = go->AddComponent<engine::MeshRenderer>(engine::Meshes::Box({}));
  const engine::Texture2D texture(4, 4);
  platform::GlMeshCache meshes;
  platform::GlTextureCache textures;
  ASSERT_NE(meshes.Prepare(*renderer, 100), nullptr);
  textures.Prepare(texture, 100);
  struct Case {
    std::uint64_t frame;
    std::size_t left;
  } const cases[] = {{500, 1}, {700, 1}, {701, 0}};
  for (const Case& c : cases) {
    meshes.EvictUnused(c.frame, 600);
    textures.EvictUnused(c.frame, 600);
    EXPECT_EQ(meshes.sharedCount(), c.left) << "at frame " << c.frame;
    EXPECT_EQ(textures.size(), c.left) << "at frame " << c.frame;
  }
}

}  // namespace
