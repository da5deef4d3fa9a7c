#include "game/services/FloatingText.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Dbg.h"
#include "game/core/LogColor.h"
#include "game/core/ObjectPool.h"
#include "game/menus/MenuManager.h"
#include "game/services/TextMeshFloatingText.h"

namespace game {

namespace {

// The template misses a part, or there is nowhere to show the text: the object goes straight
// back so the pool stays whole.
engine::GameObject* GiveBack(engine::GameObject* go, const std::string& why) {
  engine::Log::Warning("FloatingText: " + why + "; the text is not shown");
  ObjectPool::GetInstance().ReturnObject(go);
  return nullptr;
}

}  // namespace

void FloatingText::OnInit() {
  Dbg::Log("Initialization of Floating Text Service", LogColor::WHITE);
}

engine::GameObject* FloatingText::Create(std::string_view text, float timeonScreen,
                                         const engine::Vec3& pos, const engine::Vec3& scale,
                                         const engine::Vec3& translation,
                                         const engine::Color& color, int fontSize) {
  // Order matters: the object is placed and initialised before it is shown, and the tweens
  // start from the values set here.
  engine::GameObject* go = ObjectPool::GetInstance().GetObject(kPoolKey);
  if (go == nullptr) return nullptr;  // the pool has logged the missing template

  auto* rect = go->GetComponent<engine::RectTransform>();
  auto* label = go->GetComponent<TextMeshFloatingText>();
  if (rect == nullptr || label == nullptr) {
    return GiveBack(go, std::string(kPoolKey) + " has no RectTransform or TextMeshFloatingText");
  }
  MenuManager* manager = MenuManager::Instance();
  if (manager == nullptr) return GiveBack(go, "there is no MenuManager");

  // Whatever a previous use left running must not reach this one.
  engine::tween::Kill(go);

  go->transform().SetParent(&manager->transform(), false);
  go->transform().SetLocalScale(engine::Vec3{1, 1, 1});
  rect->SetAnchoredPosition(engine::Vec2{pos.x, pos.y});
  label->Init(text, fontSize, color);
  go->SetActive(true);

  const float half = timeonScreen * 0.5f;
  if (engine::Text* shown = label->text) {  // quiet: Init logged a label without text
    engine::tween::Value(
        go, [shown] { return shown->alpha(); }, 0.0f, half,
        [shown](float alpha) { shown->SetAlpha(alpha); })
        ->SetDelay(half);
  }
  engine::tween::Scale(go->transform(), scale, timeonScreen)->SetRealTime();
  engine::tween::Value(
      go, pos, pos + translation, timeonScreen,
      [rect](const engine::Vec3& anchored) { rect->SetAnchoredPosition3D(anchored); })
      ->SetRealTime()
      ->OnComplete([go] {
        // A fade that has not run (the game's time scale is 0) stops here, so that it cannot
        // reach the next use of this object.
        engine::tween::Kill(go);
        // quiet: the pool goes before the last tweens when the game shuts down
        if (ObjectPool* pool = ObjectPool::TryGetInstance()) pool->ReturnObject(go);
      });
  return go;
}

}  // namespace game
