/*
 * Checks how a paintable texture lays its texels out over a mesh, shows itself on the renderer,
 * and keeps its counts and version through painting and clearing. A test puts a mesh and the
 * texture on an object, sometimes with a change counter beside it, paints through Hit or
 * PaintWithinSphere, then compares texel counts, pixels and materials. The counter's count starts
 * at the total and falls as texels take paint, so total minus count is the painted amount. Layout
 * depends on the mesh: without one there are no texels, and a new mesh starts the count afresh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PaintTestSupport.h"
#include "engine/core/Log.h"
#include "engine/paint/PaintableTexture.h"

namespace {

using engine::GameObject;
using engine::Meshes;
using engine::PaintableTexture;
using engine::Vec3;
using painttest::kSize;

class PaintableTextureTest : public painttest::PaintFixture {};

TEST_F(PaintableTextureTest, TheNailTopHoldsEveryTexelOfAHundredSquareTexture) {
  const engine::NailParams params;
  GameObject* nail = GameObject::Create("Nail");
  nail->AddComponent<engine::MeshRenderer>(Meshes::Nail(params));
  auto* texture =
      nail->AddComponent<PaintableTexture>(PaintableTexture::Options{.width = 100, .height = 100});
  auto* counter = nail->AddComponent<engine::ChangeCounter>();
  // 100 x 100 = 10000, so no texel is lost to gaps in the UV layout. Count equals total because
  // nothing has been painted yet.
  EXPECT_EQ(texture->paintableTexelCount(), 10000);
  EXPECT_EQ(counter->total(), 10000);
  EXPECT_EQ(counter->count(), 10000);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const auto p = texture->SurfacePoint(x, y);
      ASSERT_TRUE(p.has_value()) << x << "," << y;
      // The small slack absorbs float rounding in the interpolated height. A texel mapped to the
      // nail's side or underside would lie well below it.
      ASSERT_GE(p->y, params.thickness - 1e-5f) << "a texel below the top";
    }
  }
  // The texel grid follows the UV square: the first column lies at the nail's left edge,
  // the last row at its far end.
  EXPECT_LT(texture->SurfacePoint(0, 50)->x, -0.49f);
  // Row 99 is the last of 100, so its z is close to the far end but need not equal it. The same
  // holds for column 0 and the left edge.
  EXPECT_GT(texture->SurfacePoint(50, 99)->z, 0.69f);
}

TEST_F(PaintableTextureTest, TexelsOnOtherShapes) {
  struct Case {
    std::string name;
    std::shared_ptr<engine::Mesh> mesh;
    // In each case the expected count is width times height: 64 * 32 = 2048, 90 * 60 = 5400 and 37
    // * 53 = 1961. The odd sizes would show a texel dropped or counted twice along a cell's edge.
    int width, height, expected;
  } cases[] = {
      {"plane", Meshes::Plane({.segmentsX = 7, .segmentsZ = 5}), 64, 32, 64 * 32},
      // Six cells of 30 x 30, one per face.
      {"box", Meshes::Box(), 90, 60, 90 * 60},
      {"nail at another size", Meshes::Nail({.segmentsX = 9, .segmentsZ = 13}), 37, 53, 37 * 53},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create(c.name);
    go->AddComponent<engine::MeshRenderer>(c.mesh);
    auto* texture = go->AddComponent<PaintableTexture>(
        PaintableTexture::Options{.width = c.width, .height = c.height});
    EXPECT_EQ(texture->paintableTexelCount(), c.expected);
  }
}

TEST_F(PaintableTextureTest, TheRendererShowsTheTextureOnItsOwnMaterial) {
  auto shared = engine::Material::Make({.name = "Nail", .color = {0.9f, 0.8f, 0.7f, 1}});
  GameObject* a = GameObject::Create("a");
  auto* renderer = a->AddComponent<engine::MeshRenderer>(quad_, shared);
  auto* texture =
      a->AddComponent<PaintableTexture>(PaintableTexture::Options{.width = 8, .height = 8});
  GameObject* b = GameObject::Create("b");
  auto* plain = b->AddComponent<engine::MeshRenderer>(quad_, shared);

  // Adding the texture must give the renderer a material of its own. Without that, the object b,
  // which draws with the same shared material, would show a's paint too.
  ASSERT_TRUE(renderer->hasOwnMaterial());
  EXPECT_EQ(renderer->sharedMaterial()->texture(), &texture->texture());
  EXPECT_EQ(renderer->drawnColor(), engine::Color::White()) << "the look lives in the texels";
  EXPECT_EQ(texture->baseColor(), (engine::Color{0.9f, 0.8f, 0.7f, 1}))
      << "taken from the material";
  // The base colour fills the texels while the drawn colour turns white. If the material kept its
  // tint as well, the colour would be applied twice.
  EXPECT_EQ(texture->texture().GetPixel(3, 3), engine::Rgba8::FromColor({0.9f, 0.8f, 0.7f, 1}));
  EXPECT_EQ(shared->texture(), nullptr);
  EXPECT_EQ(plain->sharedMaterial(), shared);

  // Replacing the renderer's material does not lose the paint layer.
  renderer->SetSharedMaterial(shared);
  // The link to the texture is checked after a paint call, not straight after the swap of
  // materials.
  texture->PaintWithinSphere({0, 0, 0}, 0.1f, engine::Color::Red(), 1);
  EXPECT_EQ(renderer->sharedMaterial()->texture(), &texture->texture());
}

TEST_F(PaintableTextureTest, ClearRestoresTheCountAndBumpsTheVersion) {
  Board board = MakeQuad();
  Hit({0, 0, 0});
  Hit({0.3f, 0, 0.3f});
  // Asserted above zero below, because with nothing painted the checks after the clear would pass
  // without proving anything.
  const int painted = board.counter->total() - board.counter->count();
  ASSERT_GT(painted, 0);
  const auto version = board.texture->version();
  board.texture->Clear();
  EXPECT_EQ(board.counter->count(), board.counter->total());
  EXPECT_EQ(board.texture->paintedTexelCount(), 0);
  EXPECT_GT(board.texture->version(), version);
  // One entry per texel, all outside the brush's reach: the whole board must look unpainted, not
  // just count as such.
  ExpectPainted(board, std::vector<Reach>(kSize * kSize, Reach::Out));

  // The same spots take paint again after the clear.
  Hit({0, 0, 0});
  Hit({0.3f, 0, 0.3f});
  // An equal amount shows that the clear reset the state of each texel. One still marked as
  // painted would not be counted a second time.
  EXPECT_EQ(board.counter->total() - board.counter->count(), painted);
  board.texture->Clear();

  // Cleared again with nothing painted, the version still moves (the texture was reset).
  const auto cleared = board.texture->version();
  board.texture->Clear();
  EXPECT_GT(board.texture->version(), cleared);

  // A new base colour shows from the next clear on.
  board.texture->SetBaseColor(engine::Color::Black());
  // Setting the colour leaves the pixels alone, so the old base still shows here.
  EXPECT_EQ(board.texture->texture().GetPixel(0, 0), engine::Rgba8::FromColor(painttest::kBase));
  board.texture->Clear();
  EXPECT_EQ(board.texture->texture().GetPixel(0, 0),
            engine::Rgba8::FromColor(engine::Color::Black()));
}

TEST_F(PaintableTextureTest, WithoutAMeshNothingIsPaintedAndItSaysWhy) {
  // Capturing starts before the component exists, so a warning given at any point from its
  // creation on is counted.
  engine::LogCapture log;
  GameObject* go = GameObject::Create("Empty");
  auto* texture =
      go->AddComponent<PaintableTexture>(PaintableTexture::Options{.width = 4, .height = 4});
  auto* counter = go->AddComponent<engine::ChangeCounter>();
  Hit({0, 0, 0});
  EXPECT_EQ(texture->paintableTexelCount(), 0);
  EXPECT_EQ(counter->total(), 0);
  EXPECT_EQ(log.Count("has no MeshRenderer with a mesh"), 1) << "said once";

  // Given a mesh later, it lays itself out then.
  go->AddComponent<engine::MeshRenderer>(quad_);
  EXPECT_EQ(texture->paintableTexelCount(), 16);
  // The counter was added while there was no mesh and read 0 then. It must follow the late layout
  // to 4 x 4 = 16 without being added again.
  EXPECT_EQ(counter->total(), 16);
}

TEST_F(PaintableTextureTest, ANewMeshGivesANewLayoutAndAFreshCount) {
  Board board = MakeQuad();
  // Paint first, so that a count carried over from the old mesh would differ from the total below.
  Hit({0, 0, 0});
  auto* renderer = board.object->GetComponent<engine::MeshRenderer>();
  renderer->SetMesh(Meshes::Box());
  EXPECT_EQ(board.texture->paintableTexelCount(), kSize * kSize);  // the atlas fills the square
  EXPECT_EQ(board.counter->count(), board.counter->total());
}

}  // namespace
