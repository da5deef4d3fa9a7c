#include "autoplay/Autoplayer.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/input/TouchInput.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/core/SceneRoot.h"
#include "game/menus/EndGameMenu.h"
#include "game/menus/MenuManager.h"
#include "game/model/GameData.h"
#include "game/session/Main.h"
#include "game/views/PaintboardViewController.h"
#include "game/views/PlayerViewController.h"

namespace autoplay {

namespace {

constexpr int kFinger = 0;
constexpr int kClickPointer = 1;

// Where the finger goes down: the lower middle of the screen, clear of the menus' buttons.
engine::Vec2 PlayArea() {
  return {static_cast<float>(engine::Screen::width()) * 0.5f,
          static_cast<float>(engine::Screen::height()) * 0.33f};
}

float FarEndZ(const game::PaintboardViewController& board) {
  return std::max(board.front->position().z, board.back->position().z);
}

// Share of its nail that a player steering early takes for done.
constexpr float kLooksPainted = 0.95f;

// Whether the nail of the board under the brush needs the brush no more: nearly all painted,
// or behind the brush's paint sphere.
bool NailDone(const game::PaintboardViewController& board, float brushZ) {
  const engine::PaintableTexture* nail = board.paintableTexture();
  if (nail == nullptr) return true;
  if (const engine::ChangeCounter* paint = board.paintCounter();
      paint != nullptr && paint->total() > 0) {
    const float painted =
        1.0f - static_cast<float>(paint->count()) / static_cast<float>(paint->total());
    if (painted >= kLooksPainted) return true;
  }
  return brushZ > nail->worldBounds().max().z + 0.45f;
}

}  // namespace

bool Autoplayer::TargetX(const game::GameData& data, float& x) const {
  const game::SessionData* session = data.sessionData.get();
  if (session == nullptr || session->player == nullptr) return false;
  const float z = session->player->agent().position.z;
  // The board the brush is over, or the next one ahead while it flies; steering early, the
  // one after that once the nail under the brush is done.
  const game::PaintboardViewController* target = nullptr;
  const auto& boards = session->paintboards;
  for (std::size_t i = 0; i < boards.size(); ++i) {
    if (FarEndZ(*boards[i]) <= z) continue;
    target = boards[i];
    const bool onIt = session->lastboard == target;
    if (options_.steering == Steering::Early && onIt && NailDone(*target, z)) {
      target = i + 1 < boards.size() ? boards[i + 1] : nullptr;
    }
    break;
  }
  if (target == nullptr || target->paintableTexture() == nullptr) {
    // Past the last board: the polish container stands on the centre line.
    x = 0.0f;
    return session->finalPolishContainer != nullptr;
  }
  // Follow the nail's centre line (a slanted board turns it), from the nail's near edge on.
  const engine::Vec3 centre = target->paintableTexture()->worldBounds().center;
  const engine::Vec3 along = target->transform().forward();
  const float aimZ = std::max(z, target->GetPaintboardStartPosition().z);
  const float slope = std::abs(along.z) > 1e-4f ? along.x / along.z : 0.0f;
  x = centre.x + (aimZ - centre.z) * slope + options_.aimOffset;
  return true;
}

void Autoplayer::Press(engine::Vec2 at) {
  if (down_) Lift();
  finger_ = at;
  down_ = true;
  engine::TouchInput::InjectDown(kFinger, at);
}

void Autoplayer::Lift() {
  if (!down_) return;
  down_ = false;
  engine::TouchInput::InjectUp(kFinger, finger_);
}

void Autoplayer::Slide(float dx) {
  const float width = static_cast<float>(engine::Screen::width());
  const float next = finger_.x + dx;
  if (next < width * 0.05f || next > width * 0.95f) {
    // The finger ran out of screen: lift it and put it down again in the middle.
    Press(PlayArea());
    return;
  }
  finger_.x = next;
  engine::TouchInput::InjectMove(kFinger, finger_);
}

void Autoplayer::PlayFrame(game::GameData& data) {
  const game::ConfigData& config = *data.configData;
  if (!config.shouldHop && LiftAfterNail(data)) return;
  float target = 0;
  if (!TargetX(data, target)) return;
  const float current = data.sessionData->player->agent().position.x;
  // The slide that moves the brush onto the line in one frame, as far as a finger may go.
  const float pixelsPerUnit =
      static_cast<float>(engine::Screen::width()) / 2.0f / (config.roadWidth * config.sensitivity);
  const float dx = std::clamp((target - current) * pixelsPerUnit, -options_.maxSlidePerFrame,
                              options_.maxSlidePerFrame);
  if (std::abs(dx) > 0.01f) Slide(dx);
}

bool Autoplayer::LiftAfterNail(const game::GameData& data) {
  const game::SessionData& session = *data.sessionData;
  if (session.lastboard == nullptr || session.lastboard == liftedAfter_) return false;
  const engine::PaintableTexture* nail = session.lastboard->paintableTexture();
  if (nail == nullptr) return false;
  const float z = session.player->agent().position.z;
  if (z <= nail->worldBounds().max().z + 0.45f) return false;  // the sphere still reaches it
  liftedAfter_ = session.lastboard;
  Lift();  // pressed again next frame
  return true;
}

void Autoplayer::ClickContinueWhenReady() {
  game::MenuManager* menus = game::MenuManager::Instance();
  if (menus == nullptr) return;
  // The menus live as long as their manager: looked up once per manager, not every frame.
  if (menus != endMenuOf_) {
    endMenuOf_ = menus;
    endMenu_ = menus->gameObject()->GetComponentInChildren<game::EndGameMenu>(true);
  }
  const game::EndGameMenu* end = endMenu_;
  if (end == nullptr || end->continueButton == nullptr) return;
  const engine::Button& button = *end->continueButton;
  if (!button.gameObject()->activeInHierarchy() || !button.IsInteractable()) return;
  engine::TouchInput::ClickButton(button, kClickPointer);
}

void Autoplayer::PlatformEvents() {
  game::GameData* data = game::SceneRoot::gameData();
  game::Main* root = game::Main::Instance();
  if (data == nullptr || root == nullptr) return;
  game::SessionData* session = data->sessionData.get();
  if (session == nullptr) {
    // Between two levels: the one that just ended counts once.
    if (levelSeen_ != 0 && !endCounted_) {
      endCounted_ = true;
      ++levelsPlayed_;
    }
    Lift();
    return;
  }
  if (const std::uint64_t serial = root->sessionSerial(); serial != levelSeen_) {
    levelSeen_ = serial;
    endCounted_ = false;
    liftedAfter_ = nullptr;
  }
  if (done()) {
    Lift();
    return;
  }
  switch (session->state()) {
    case game::SessionState::START:
      if (!down_) Press(PlayArea());
      break;
    case game::SessionState::PLAY:
      if (!down_) {
        Press(PlayArea());
      } else {
        PlayFrame(*data);
      }
      break;
    case game::SessionState::END_ANIMATION:
      Lift();
      ClickContinueWhenReady();
      break;
    default:
      break;
  }
}

}  // namespace autoplay
