/*
 * Makes the full set of lit materials that the scene templates share, which differ only in name,
 * colour and glossiness. Each call to Make creates new materials, while copying a Palette copies
 * its shared pointers, so a change to a material through one copy shows in the other.
 */
#include "content/Palette.h"

namespace content {

namespace {

std::shared_ptr<engine::Material> Lit(const char* name, engine::Color color, float glossiness) {
  return engine::Material::Make(
      {.name = name, .kind = engine::MaterialKind::Lit, .color = color, .glossiness = glossiness});
}

}  // namespace

Palette Palette::Make() {
  Palette p;
  p.skin = Lit("Skin", {0.96f, 0.78f, 0.66f, 1}, 0.2f);
  p.nail = Lit("Nail", {0.98f, 0.89f, 0.87f, 1}, 0.55f);
  p.polish = Lit("Polish", {0.83f, 0.07f, 0.24f, 1}, 0.9f);
  p.ferrule = Lit("Ferrule", {0.80f, 0.81f, 0.84f, 1}, 0.95f);
  p.cap = Lit("Cap", {0.07f, 0.07f, 0.08f, 1}, 0.9f);
  p.gold = Lit("Gold", {1.0f, 0.78f, 0.16f, 1}, 0.85f);
  p.platform = Lit("Platform", {0.78f, 0.62f, 0.92f, 1}, 0.15f);
  p.platformTop = Lit("PlatformTop", {1.0f, 0.86f, 0.93f, 1}, 0.2f);
  p.endBlock = Lit("EndBlock", {0.86f, 0.78f, 0.92f, 1}, 0.25f);
  p.endBlockTop = Lit("EndBlockTop", {0.99f, 0.96f, 1.0f, 1}, 0.35f);
  // White keeps the base neutral, since each board brings its own tint.
  p.board = Lit("StarBoard", engine::Color::White(), 0.4f);
  p.floor = Lit("Floor", {0.95f, 0.76f, 0.86f, 1}, 0.1f);
  p.decor = Lit("DecorBottle", {0.95f, 0.62f, 0.76f, 1}, 0.8f);
  return p;
}

}  // namespace content
