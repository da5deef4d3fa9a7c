#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "game/views/GameElementViewController.h"

namespace engine {
class ChangeCounter;
class GameObject;
class MeshRenderer;
class PaintableTexture;
class Transform;
}  // namespace engine

namespace game {

struct GameData;

// A paintboard: a single finger or a five-finger hand. When shown it picks the nail to paint,
// prepares that nail's paint layer and counter, and answers where the painting run starts.
class PaintboardViewController : public GameElementViewController {
 public:
  // Re-activates every nail, picks a nail from `paintableIndices` (random service), takes the
  // paint layer and counter (single finger: from the first nail renderer's object; hand: red
  // nails and a paintable copy of the chosen nail) and clears the paint.
  void Show() override;
  // Destroys the paintable nail copy of a hand, then the base reset.
  void Reset() override;

  // Every nail renderer gets `color` through its property block "_Color".
  void SetNailColor(const engine::Color& color);
  // Hides nail `nailIndex` and puts a paintable copy in its place.
  void SetPaintableNail(int nailIndex);
  // World position of the chosen nail's start marker; with reverseHand its z is reduced by the
  // z size of the nail renderer's world bounds (the near edge of the nail, seen along +z).
  engine::Vec3 GetPaintboardStartPosition() const;

  int chosenNailIndex() const { return chosenNailIndex_; }
  engine::PaintableTexture* paintableTexture() const { return paintableTexture_; }
  engine::ChangeCounter* paintCounter() const { return paintCounter_; }
  engine::GameObject* paintableNail() const { return paintableNail_; }

  // ---- Set by the scene template ----
  engine::Transform* front = nullptr;  // marker at the board's near end (fingertip side)
  engine::Transform* back = nullptr;   // marker at the board's far end
  std::vector<engine::MeshRenderer*> nailRenderers;
  std::vector<engine::Transform*> nailStart;  // parallel to nailRenderers
  std::vector<int> paintableIndices;

 private:
  // Takes the paintable copy off the board at once and destroys it (at the end of the frame).
  void DropPaintableNail();

  int chosenNailIndex_ = 0;
  engine::PaintableTexture* paintableTexture_ = nullptr;
  engine::ChangeCounter* paintCounter_ = nullptr;
  engine::GameObject* paintableNail_ = nullptr;
  GameData* gameData_ = nullptr;
};

}  // namespace game
