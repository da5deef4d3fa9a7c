#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/TextMeshFloatingText.h"

namespace contenttest {
namespace {

// The floating text writes the very text drawn on its own object.
TEST_F(ContentFixture, FloatingTextWritesTheTextOnItsOwnObject) {
  const engine::Template* tmpl = engine::Resources::LoadTemplate("TextFloatingText");
  ASSERT_NE(tmpl, nullptr);
  GameObject* go = engine::Resources::Instantiate(*tmpl);
  auto* label = go->GetComponent<game::TextMeshFloatingText>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, go->GetComponent<engine::Text>());
  ASSERT_NE(label->text, nullptr);
  EXPECT_FALSE(label->text->raycastTarget());  // a rating must not swallow the player's finger
  label->Init("Perfect", 50, engine::Color::White());
  EXPECT_EQ(label->text->text(), "Perfect");
}

}  // namespace
}  // namespace contenttest
