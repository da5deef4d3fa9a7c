/*
 * Ties a character's state to its animator and renews its motion record when shown. Link needs the
 * animator set, because it switches to Idle at once.
 */
#include "game/views/CharacterViewController.h"

#include <string>

#include "engine/core/Assert.h"
#include "engine/math/Random.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/core/SceneRoot.h"

namespace game {

void CharacterViewController::Link() {
  ViewController::Link();
  // Cached before ChangeState, so an override that runs from it can already use gameData.
  gameData = SceneRoot::gameData();
  // Through the virtual slot, so that a derived character reacts to Idle as well.
  ChangeState(CharacterState::Idle);
}

void CharacterViewController::Show() {
  GameElementViewController::Show();
  // Replacing the whole record also clears velocity and acceleration left from earlier use.
  _agent = Agent(transform().position(), transform().forward());
}

void CharacterViewController::ChangeState(CharacterState newState) {
  characterState = newState;
  GH_ASSERT(animator != nullptr,
            "CharacterViewController: the character template sets no animator");

  switch (newState) {
    case CharacterState::Idle:
    case CharacterState::Finished:
      animator->SetTrigger("Idle");
      break;
    case CharacterState::Running:
      animator->SetTrigger("Run");
      break;
    case CharacterState::Pose:
      // The integer Range excludes its upper bound, so 3 is never drawn.
      animator->SetTrigger("Pose" + std::to_string(engine::Random::Range(1, 3)));
      break;
    case CharacterState::Dead:
    case CharacterState::Respawn:
      break;
  }
}

}  // namespace game
