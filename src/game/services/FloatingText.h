#pragma once

#include <string_view>

#include "engine/math/Math.h"
#include "game/core/IService.h"

namespace engine {
class GameObject;
}

namespace game {

// Short texts on the UI that grow, drift and fade out, such as the rating of a painted nail.
// Each text is a pooled "TextFloatingText" object placed under the menu manager's object (the
// root of the UI); it goes back to the pool when its drift ends.
class FloatingText final : public IService {
 public:
  static constexpr std::string_view kPoolKey = "TextFloatingText";

  void OnInit() override;
  void OnDestroy() override {}

  // Shows `text` for `timeonScreen` seconds at the anchored position `pos` (canvas units; z is
  // the local depth). Over the whole time, in real time, it scales from (1, 1, 1) to `scale`
  // and drifts from `pos` to `pos + translation`; after the first half, in game time, its
  // alpha fades to 0 over the second half. When the drift ends the object goes back to the
  // pool. `color` is the text's colour, `fontSize` its size in canvas units.
  //
  // Returns the text's object, which stays valid for the whole run but is reused by a later
  // Create once it is back in the pool; nullptr (logged) when the pool has no such template,
  // the template lacks its parts, or there is no menu manager to put it under.
  engine::GameObject* Create(std::string_view text, float timeonScreen, const engine::Vec3& pos,
                             const engine::Vec3& scale, const engine::Vec3& translation,
                             const engine::Color& color, int fontSize);
};

}  // namespace game
