#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Which end of a world label's line stands at its object's position: the left end, the middle
// or the right end. (UI texts place themselves in their rectangle with engine::TextAlignment.)
enum class LabelAlignment { Left, Center, Right };

// A line of text in the world (a board's "x50"), anchored at its object's position: left
// end, middle or right end there by its alignment. Characters are `characterHeight` world
// units tall, times the object's scale. With faceCamera the renderer turns it towards the
// camera; otherwise it lies in the object's xy plane, read from -z. The version grows with
// every change, so a renderer rebuilds its glyphs only then.
class TextLabel : public Component {
 public:
  TextLabel() = default;
  explicit TextLabel(std::string text) : text_(std::move(text)) {}
  ~TextLabel() override;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const Color& color() const { return color_; }
  void SetColor(const Color& color);
  float characterHeight() const { return characterHeight_; }
  void SetCharacterHeight(float height);
  LabelAlignment alignment() const { return alignment_; }
  void SetAlignment(LabelAlignment alignment);
  bool faceCamera() const { return faceCamera_; }
  void SetFaceCamera(bool value);

  std::uint64_t version() const { return version_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string text_;
  Color color_ = Color::White();
  float characterHeight_ = 0.5f;
  LabelAlignment alignment_ = LabelAlignment::Center;
  bool faceCamera_ = true;
  std::uint64_t version_ = 1;
};

}  // namespace engine
