#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintRegistry.h"
#include "engine/paint/PaintSphere.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/support/EngineWith.h"

namespace painttest {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

constexpr int kSize = 100;
inline const Color kBase{1, 1, 1, 1};
inline const Color kPolish{0.8f, 0.1f, 0.3f, 1};

// A 1 x 1 quad in the xz plane with a 100 x 100 paint layer and a counter, and a brush.
class PaintFixture : public testing::Test {
 protected:
  struct Board {
    GameObject* object;
    engine::PaintableTexture* texture;
    engine::ChangeCounter* counter;
  };

  Board MakeQuad(const char* name = "quad") {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<engine::MeshRenderer>(quad_, engine::Material::Make({.color = kBase}));
    auto* texture = go->AddComponent<engine::PaintableTexture>(
        engine::PaintableTexture::Options{.width = kSize, .height = kSize});
    auto* counter = go->AddComponent<engine::ChangeCounter>();
    return {go, texture, counter};
  }

  void Hit(const Vec3& world) {
    brush_->HandleHitPoint(false, 0, 1.0f, 0, world, engine::Quat{1, 0, 0, 0});
  }

  // Where a texel centre of the quad is in the world, from the quad's UV layout (u along x,
  // v along z) and the object's transform, independently of the paint code.
  static Vec3 TexelCentre(const GameObject& quad, int x, int y) {
    const Vec3 local{(x + 0.5f) / kSize - 0.5f, 0, (y + 0.5f) / kSize - 0.5f};
    return quad.transform().TransformPoint(local);
  }

  enum class Reach { Out, In, Edge };

  // Which texels lie within `radius` of any hit. A texel closer to a sphere's surface than
  // float arithmetic can decide (Edge) may go either way.
  static std::vector<Reach> TexelsWithin(const GameObject& quad, std::span<const Vec3> hits,
                                         float radius) {
    constexpr float kUndecided = 1e-5f;
    std::vector<Reach> reach(kSize * kSize, Reach::Out);
    int edges = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        Reach& r = reach[y * kSize + x];
        for (const Vec3& h : hits) {
          const float d = glm::length(TexelCentre(quad, x, y) - h);
          if (d < radius - kUndecided) r = Reach::In;
          if (r != Reach::In && std::abs(d - radius) <= kUndecided) r = Reach::Edge;
        }
        edges += r == Reach::Edge ? 1 : 0;
      }
    }
    EXPECT_LE(edges, 4) << "too many texels on the sphere's edge for a meaningful check";
    return reach;
  }

  static int CountIn(const std::vector<Reach>& reach) {
    int n = 0;
    for (const Reach r : reach) n += r == Reach::In ? 1 : 0;
    return n;
  }

  // The texture shows exactly the texels within reach in the polish colour and the rest in
  // the base, and the counter agrees: it went down by the painted texels. Returns how many
  // texels were painted.
  static int ExpectPainted(const Board& board, const std::vector<Reach>& reach) {
    const auto polish = engine::Rgba8::FromColor(kPolish);
    const auto base = engine::Rgba8::FromColor(kBase);
    int wrong = 0, painted = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const Reach r = reach[y * kSize + x];
        const bool is = board.texture->IsPainted(x, y);
        painted += is ? 1 : 0;
        if (r != Reach::Edge && is != (r == Reach::In)) ++wrong;
        if (board.texture->texture().GetPixel(x, y) != (is ? polish : base)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "texels that differ from the expected paint";
    EXPECT_EQ(board.counter->total() - board.counter->count(), painted);
    EXPECT_EQ(board.texture->paintedTexelCount(), painted);
    return painted;
  }

  testing_support::EngineWith<engine::RenderRegistry, engine::PaintRegistry> engine_;
  std::shared_ptr<engine::Mesh> quad_ =
      engine::Meshes::Plane({.size = {1, 1}, .segmentsX = 3, .segmentsZ = 2});
  engine::PaintSphere* brush_ =
      GameObject::Create("brush")->AddComponent<engine::PaintSphere>(0.0813f, kPolish);
};

}  // namespace painttest
