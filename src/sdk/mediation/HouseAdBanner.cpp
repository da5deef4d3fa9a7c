/*
 * Builds the banner as a detached tree, a canvas holding a coloured strip with a text label, and
 * hands it to the current scene only when it is complete. The strip's size comes from StripSize,
 * and its edge of the screen from the position. A current scene must exist by then.
 */
#include "sdk/mediation/HouseAdBanner.h"

#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"

namespace sdk {

engine::Vec2 HouseAdBanner::StripSize(BannerSize size) {
  constexpr float kUnitsPerPoint = 2.7f;
  switch (size) {
    case BannerSize::Large:
      return engine::Vec2{320, 90} * kUnitsPerPoint;
    case BannerSize::Rectangle:
      return engine::Vec2{300, 250} * kUnitsPerPoint;
    case BannerSize::Smart:
      // Spans the full 1080 reference width and is 50 * 2.7 = 135 units high.
      return {1080, 50 * kUnitsPerPoint};
    case BannerSize::Banner:
      break;
  }
  // The standard size comes to 864 x 135 units.
  return engine::Vec2{320, 50} * kUnitsPerPoint;
}

HouseAdBanner* HouseAdBanner::Open(BannerSize size, BannerPosition position) {
  std::unique_ptr<engine::GameObject> root = engine::ui::MakeCanvas(
      "HouseAdBanner", kSortingOrder, engine::Canvas::ScaleMode::MatchWidthOrHeight);
  auto* banner = root->AddComponent<HouseAdBanner>();

  const bool top = position == BannerPosition::Top;
  const engine::Vec2 stripSize = StripSize(size);
  engine::GameObject* strip = root->CreateChild("Strip");
  auto* rect = strip->AddComponent<engine::RectTransform>();
  // Anchors and pivot share one edge point, so position zero puts the strip flush against the top
  // (y 1) or bottom (y 0).
  rect->SetAnchors({0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f});
  rect->SetPivot({0.5f, top ? 1.0f : 0.0f});
  rect->SetSizeDelta(stripSize);
  rect->SetAnchoredPosition({0, 0});
  strip->AddComponent<engine::Image>()->SetColor({0.98f, 0.33f, 0.55f, 1});

  engine::ui::Write(*engine::ui::Fill(*strip, "Label"), "Gloss Hop - paint every nail!",
                    stripSize.y * 0.34f, engine::Color::White());

  engine::Scene* scene = engine::Scene::Current();
  engine::GameObject* live = scene->Adopt(std::move(root));
  scene->DontDestroyOnLoad(live);
  return banner;
}

}  // namespace sdk
