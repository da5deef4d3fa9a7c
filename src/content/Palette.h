#pragma once

#include <memory>

#include "engine/render/Material.h"

namespace content {

// The shared materials of the scene templates, made once per registration and shared by every
// instance. A renderer that needs a look of its own (the brush's polish, the bottle) makes its
// own copy through MeshRenderer::material(); boards tint theirs with property blocks.
struct Palette {
  std::shared_ptr<engine::Material> skin;         // fingers and hands
  std::shared_ptr<engine::Material> nail;         // an unpainted nail plate
  std::shared_ptr<engine::Material> polish;       // default polish: bristles, cap band, bottle
  std::shared_ptr<engine::Material> ferrule;      // the brush's metal collar
  std::shared_ptr<engine::Material> cap;          // the brush's black glossy cap
  std::shared_ptr<engine::Material> gold;         // stars
  std::shared_ptr<engine::Material> platform;     // platform block sides
  std::shared_ptr<engine::Material> platformTop;  // the paintable top of a platform block
  std::shared_ptr<engine::Material> endBlock;     // the round end block
  std::shared_ptr<engine::Material> endBlockTop;  // its top disc
  std::shared_ptr<engine::Material> board;        // finish boards (tinted per board)
  std::shared_ptr<engine::Material> floor;        // the salon floor far below the course
  std::shared_ptr<engine::Material> decor;        // scenery bottles along the course

  static Palette Make();
};

}  // namespace content
