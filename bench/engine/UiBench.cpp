#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/systems/EngineSystems.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "support/Allocations.h"

namespace {

using engine::GameObject;
using engine::Vec2;

engine::RectTransform* Box(GameObject& parent, const char* name, Vec2 position, Vec2 size) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

// Four full-screen menus in the shape of the game's: a title, six buttons with labels, a
// progress bar with a fill, and a stack of decorations three levels deep. 96 graphics in all.
void BuildMenus(GameObject& canvas) {
  for (int m = 0; m < 4; ++m) {
    GameObject* menu = Box(canvas, "Menu", {0, 0}, {0, 0})->gameObject();
    menu->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    menu->AddComponent<engine::CanvasGroup>()->SetAlpha(0.9f);
    Box(*menu, "Title", {0, 700}, {900, 160})
        ->gameObject()
        ->AddComponent<engine::Text>()
        ->SetText("GLOSS HOP");
    for (int b = 0; b < 6; ++b) {
      GameObject* button = Box(*menu, "Button", {0, 300.0f - 150.0f * b}, {600, 120})->gameObject();
      button->AddComponent<engine::Image>();
      button->AddComponent<engine::Button>();
      Box(*button, "Label", {0, 0}, {600, 120})
          ->gameObject()
          ->AddComponent<engine::Text>()
          ->SetText("PLAY " + std::to_string(b));
    }
    auto* bar =
        Box(*menu, "Bar", {0, -700}, {800, 40})->gameObject()->AddComponent<engine::Image>();
    bar->SetFillMethod(engine::FillMethod::Horizontal);
    bar->SetFillAmount(0.4f);
    GameObject* parent = menu;
    for (int d = 0; d < 10; ++d) {
      // Every third decoration goes one level deeper.
      GameObject* deco = Box(*parent, "Deco", {10.0f * d, 5}, {200, 200})->gameObject();
      deco->AddComponent<engine::Image>()->SetRaycastTarget(false);
      if (d % 3 == 2) parent = deco;
    }
  }
}

// Listing what the UI draws in one frame, as the desktop renderer does before its UI pass.
void BM_UiDrawListOfFourMenus(benchmark::State& state) {
  engine::Engine engine;
  engine::RegisterEngineSystems(engine);
  engine::Screen::SetSize(1080, 1920);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  BuildMenus(*canvas);
  engine.Frame(1 / 60.0f);
  std::vector<engine::UiDrawItem> items;
  engine::UiDrawList::Collect(items);  // the list's storage grows once, here
  bench::AllocationScope allocations(state);
  for (auto _ : state) {
    engine::UiDrawList::Collect(items);
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_UiDrawListOfFourMenus);

}  // namespace
