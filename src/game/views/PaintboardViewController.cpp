#include "game/views/PaintboardViewController.h"

#include "engine/core/Assert.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/SceneRoot.h"
#include "game/core/ServiceLocator.h"
#include "game/model/GameData.h"
#include "game/services/RandomService.h"
#include "game/views/ObjectUtils.h"

namespace game {

// In this order: activate, every nail visible again, pick the nail, take its paint layer (a
// paintable copy on a hand), then clear the paint.
void PaintboardViewController::Show() {
  GameElementViewController::Show();
  gameData_ = SceneRoot::gameData();

  // A pooled hand hid the nail it painted last time.
  for (engine::MeshRenderer* nail : nailRenderers) nail->gameObject()->SetActive(true);

  GH_ASSERT(!paintableIndices.empty() && !nailRenderers.empty(),
            "a board has nails and at least one that may be painted");
  chosenNailIndex_ = ServiceLocator::GetService<RandomService>().Element(paintableIndices);

  if (ConfigOrDefaults(gameData_).useSingleFinger) {
    // A single finger paints on its first nail, whichever index was drawn.
    engine::GameObject* nail = nailRenderers[0]->gameObject();
    paintableTexture_ = nail->GetComponent<engine::PaintableTexture>();
    paintCounter_ = nail->GetComponent<engine::ChangeCounter>();
  } else {
    SetNailColor(engine::Color{1, 0, 0, 1});
    SetPaintableNail(chosenNailIndex_);
  }

  if (paintableTexture_ != nullptr) paintableTexture_->Clear();  // quiet: missing nail was logged
}

void PaintboardViewController::Reset() {
  DropPaintableNail();
  GameElementViewController::Reset();
}

void PaintboardViewController::DropPaintableNail() {
  if (paintableNail_ == nullptr) return;  // quiet: none made yet

  // The destroy waits for the end of the frame; until then the copy must neither show nor
  // take paint, nor travel to the pool with the board, so it leaves the board at once.
  paintableNail_->SetActive(false);
  paintableNail_->transform().SetParent(nullptr, true);
  if (engine::Scene* scene = paintableNail_->scene()) scene->Destroy(paintableNail_);
  paintableNail_ = nullptr;
  paintableTexture_ = nullptr;
  paintCounter_ = nullptr;
}

void PaintboardViewController::SetNailColor(const engine::Color& color) {
  for (engine::MeshRenderer* nail : nailRenderers) {
    engine::MaterialPropertyBlock block;
    nail->GetPropertyBlock(block);
    block.SetColor(engine::MaterialPropertyBlock::kColor, color);
    nail->SetPropertyBlock(block);
  }
}

void PaintboardViewController::SetPaintableNail(int nailIndex) {
  GH_ASSERT(nailIndex >= 0 && nailIndex < static_cast<int>(nailRenderers.size()),
            "a paintable index names a nail renderer of the board");
  DropPaintableNail();  // one paintable copy per board
  engine::MeshRenderer* nail = nailRenderers[static_cast<std::size_t>(nailIndex)];
  nail->gameObject()->SetActive(false);
  paintableNail_ = ObjectUtils::CreatePaintableNail(nailIndex, nail->transform());
  if (paintableNail_ == nullptr) {
    paintableTexture_ = nullptr;
    paintCounter_ = nullptr;
    return;
  }
  // The nail template may be inactive; its paint layer is taken all the same.
  paintableTexture_ = paintableNail_->GetComponentInChildren<engine::PaintableTexture>(true);
  paintCounter_ = paintableNail_->GetComponentInChildren<engine::ChangeCounter>(true);
}

engine::Vec3 PaintboardViewController::GetPaintboardStartPosition() const {
  const auto index = static_cast<std::size_t>(chosenNailIndex_);
  engine::Vec3 start = nailStart[index]->position();
  const GameData* data = gameData_ != nullptr ? gameData_ : SceneRoot::gameData();
  if (ConfigOrDefaults(data).reverseHand) {
    start.z -= nailRenderers[index]->bounds().size().z;
  }
  return start;
}

}  // namespace game
