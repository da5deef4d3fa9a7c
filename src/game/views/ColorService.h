#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "game/core/IService.h"
#include "game/model/ColorType.h"

namespace game {

// The fixed palette of seven named colours, as six-digit hexadecimal texts. The finish boards
// take random colours from it; small paint elements take the colour of their colour kind.
class ColorService : public IService {
 public:
  void OnInit() override;
  void OnDestroy() override {}

  // The named colour, or magenta (1, 0, 1, 1) for a name the palette lacks ("White" too).
  engine::Color GetColor(const std::string& key) const;
  engine::Color GetColor(ColorType colorType) const;
  // "Blue", "Red", and "White" for every other kind.
  static std::string ColorTypeToString(ColorType colorType);
  // One of the seven palette colours, each with the same chance (picked by the random service).
  engine::Color GetRandomColor() const;

  // The palette in its fixed order (name, hex).
  const std::vector<std::pair<std::string, std::string>>& colorDict() const { return colorDict_; }

 private:
  std::vector<std::pair<std::string, std::string>> colorDict_;
};

}  // namespace game
