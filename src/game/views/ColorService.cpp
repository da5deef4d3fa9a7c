#include "game/views/ColorService.h"

#include "game/core/ServiceLocator.h"
#include "game/services/RandomService.h"
#include "game/views/Constants.h"
#include "game/views/Util.h"

namespace game {

void ColorService::OnInit() {
  // The order matters: the random pick indexes this list.
  colorDict_ = {
      {Constants::Colors::RED, "F44336"},    {Constants::Colors::BLUE, "2196F3"},
      {Constants::Colors::GREEN, "66BB6A"},  {Constants::Colors::YELLOW, "FFEB3B"},
      {Constants::Colors::ORANGE, "FF9800"}, {Constants::Colors::PURPLE, "E91E63"},
      {Constants::Colors::PINK, "9C27B0"},
  };
}

engine::Color ColorService::GetColor(const std::string& key) const {
  for (const auto& [name, hex] : colorDict_) {
    if (name == key) return Util::HexToColor(hex);
  }
  return engine::Color::Magenta();
}

engine::Color ColorService::GetColor(ColorType colorType) const {
  return GetColor(ColorTypeToString(colorType));
}

std::string ColorService::ColorTypeToString(ColorType colorType) {
  switch (colorType) {
    case ColorType::Blue:
      return Constants::Colors::BLUE;
    case ColorType::Red:
      return Constants::Colors::RED;
    default:
      return Constants::Colors::WHITE;
  }
}

engine::Color ColorService::GetRandomColor() const {
  // The same draw as the random service's Element over the palette's hex texts, without
  // copying them into a list first.
  const int index =
      ServiceLocator::GetService<RandomService>().Int(0, static_cast<int>(colorDict_.size()));
  return Util::HexToColor(colorDict_[static_cast<std::size_t>(index)].second);
}

}  // namespace game
