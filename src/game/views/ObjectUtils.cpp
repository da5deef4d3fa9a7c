/*
 * Builds a level's objects from templates and hands them over placed and shown. The pooled
 * creators share TakeView, which yields either an object with the wanted view or null after
 * logging, then run link, placement and show in an order that matters, since Show may read the
 * position. Views are recorded in the session only if one exists. The paintable nail takes a
 * separate path: it is instantiated directly and has no link or show step.
 */
#include "game/views/ObjectUtils.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/core/Dbg.h"
#include "game/core/LogColor.h"
#include "game/core/ObjectPool.h"
#include "game/core/SceneRoot.h"
#include "game/model/GameData.h"
#include "game/views/Constants.h"
#include "game/views/LevelViewController.h"
#include "game/views/PaintboardViewController.h"
#include "game/views/PlayerViewController.h"

namespace game {

namespace {

// Null when there is no game data or no session in it; the creators then still build the object
// and merely skip recording its view.
SessionData* Session() {
  GameData* data = SceneRoot::gameData();
  return data != nullptr ? data->sessionData.get() : nullptr;
}

std::string TemplateKey(const std::string& name) {
  return std::string(Constants::ResourceKeys::TEMPLATE_FOLDER) + name;
}

// An object for `key` from the pool with its view of type V on the root. The game's resources
// always have both; should one be missing, the object goes back and nothing is made.
template <typename V>
V* TakeView(const std::string& key, engine::GameObject*& object) {
  // `object` is an output that ends up null on both failure paths, so callers need to test only
  // the returned view.
  object = ObjectPool::GetInstance().GetObject(key);
  if (object == nullptr) {
    engine::Log::Error("ObjectUtils: the pool has no object for " + key);
    return nullptr;
  }
  V* view = object->GetComponent<V>();
  if (view == nullptr) {
    engine::Log::Error("ObjectUtils: the root of " + key + " has no " + engine::TypeName<V>() +
                       "; it goes back to the pool");
    // Without this the object would stay checked out of the pool with no caller holding it.
    ObjectPool::GetInstance().ReturnObject(object);
    object = nullptr;
  }
  return view;
}

// Sets all three values because a pooled object may still carry those of its previous use.
void SetLocal(engine::Transform& t, const engine::Vec3& pos, const engine::Vec3& scale,
              const engine::Vec3& angles) {
  t.SetLocalPosition(pos);
  t.SetLocalScale(scale);
  t.SetLocalEulerAngles(angles);
}

}  // namespace

void ObjectUtils::CreateLevel(int level) {
  engine::GameObject* object = nullptr;
  // Level keys have their own "Levels/" prefix and bypass TemplateKey: level 7 asks for
  // "Levels/Level7".
  ViewController* view = TakeView<ViewController>("Levels/Level" + std::to_string(level), object);
  if (view == nullptr) return;  // quiet: TakeView logged it
  // Recorded before Show, so code that runs during the showing can already find the level in the
  // session. The lookup is for the derived type, whereas TakeView only required a ViewController.
  if (SessionData* session = Session())
    session->level = object->GetComponent<LevelViewController>();
  view->Link();
  // Local values count from the parent, so they are set after Link has attached the object; set
  // earlier, they would be relative to the pool's holder.
  SetLocal(object->transform(), engine::Vec3{0, 0, 0}, engine::Vec3{1, 1, 1},
           engine::Vec3{0, 0, 0});
  view->Show();
}

engine::GameObject* ObjectUtils::CreatePlayer(const engine::Vec3& pos, const engine::Vec3& scale,
                                              const engine::Vec3& angle) {
  engine::GameObject* object = nullptr;
  ViewController* view = TakeView<ViewController>(TemplateKey("Player"), object);
  if (view == nullptr) return nullptr;  // quiet: TakeView logged it
  view->Link();
  // Has to precede Show, which starts the brush's Agent at the position the brush has at that
  // moment.
  SetLocal(object->transform(), pos, scale, angle);
  if (SessionData* session = Session()) {
    session->player = object->GetComponent<PlayerViewController>();
  }
  view->Show();
  return object;
}

engine::GameObject* ObjectUtils::CreatePaintboard(const engine::Vec3& pos,
                                                  const engine::Vec3& scale,
                                                  const engine::Vec3& angle) {
  // Without game data the default configuration decides which board is built.
  const bool singleFinger = ConfigOrDefaults(SceneRoot::gameData()).useSingleFinger;
  engine::GameObject* object = nullptr;
  auto* view = TakeView<PaintboardViewController>(
      TemplateKey(singleFinger ? "Paintboard3" : "FemaleHandV2"), object);
  if (view == nullptr) return nullptr;  // quiet: TakeView logged it
  view->Link();
  SetLocal(object->transform(), pos, scale, angle);
  // Showing picks and prepares the board's nail.
  view->Show();
  // Appended last, so a board found in the list has already chosen its nail and set up its paint
  // layer.
  if (SessionData* session = Session()) session->paintboards.push_back(view);
  return object;
}

engine::GameObject* ObjectUtils::CreatePaintableNail(int index, engine::Transform& refT) {
  // Covers every index without a case below, including 0, 1 and values out of range.
  const char* name = "PointerNail";
  switch (index) {
    case 2:
      name = "MiddleNail";
      break;
    case 3:
      name = "IndexNail";
      break;
    case 4:
      name = "PinkyNail";
      break;
    default:
      break;
  }
  const std::string path = TemplateKey(name);
  const engine::Template* nailTemplate = engine::Resources::LoadTemplate(path);
  // The null result is passed on to the board, which then keeps no paint layer or counter.
  if (nailTemplate == nullptr) {
    Dbg::Log("Prefab file can not found: " + path, LogColor::RED);
    return nullptr;
  }
  // A plain copy, not pooled: it belongs to the board that asked for it.
  engine::GameObject* nail = engine::Resources::Instantiate(*nailTemplate);
  engine::Transform& t = nail->transform();
  // Parenting comes first: the copy becomes a sibling of `refT`, so the local scale copied below
  // is measured against the same parent and gives the same size.
  t.SetParent(refT.parent(), true);
  t.SetPosition(refT.position());
  t.SetRotation(refT.rotation());
  t.SetLocalScale(refT.localScale());
  return nail;
}

engine::GameObject* ObjectUtils::CreateObject(const engine::Vec3& pos, const engine::Vec3& scale,
                                              const engine::Vec3& angles, const std::string& key) {
  engine::GameObject* object = CreateObject(pos, key);
  if (object == nullptr) return nullptr;  // quiet: logged
  // Scale and angles follow the other overload's Show, so the view's Show still sees the values
  // the object came with. A view that needs them while being shown cannot rely on this overload.
  object->transform().SetLocalScale(scale);
  object->transform().SetLocalEulerAngles(angles);
  return object;
}

void ObjectUtils::Prepare(const std::string& key) {
  const std::string path = TemplateKey(key);
  // The path serves both as the pool key and as the template to load. It must be built exactly as
  // in CreateObject, or the prepared object would sit under a key nobody asks for.
  ObjectPool::GetInstance().RegisterObject(path, path, 1);
}

engine::GameObject* ObjectUtils::CreateObject(const engine::Vec3& pos, const std::string& key) {
  engine::GameObject* object = nullptr;
  ViewController* view = TakeView<ViewController>(TemplateKey(key), object);
  if (view == nullptr) return nullptr;  // quiet: TakeView logged it
  // Still under the pool's holder; the link below keeps this world position.
  object->transform().SetPosition(pos);
  // Link precedes Show so that the view is activated under the scene root, already at its final
  // position.
  view->Link();
  view->Show();
  return object;
}

}  // namespace game
