#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct GameData;

// Where the scene root is: the object under which every level object is linked, and the game
// record it keeps. The scene root registers itself when it is created and leaves when it is
// destroyed; views and menus reach it here. Cleared with the engine.
class SceneRoot {
 public:
  static engine::GameObject* object() { return object_; }
  static GameData* gameData() { return gameData_; }
  static void Set(engine::GameObject* object, GameData* data);
  // Forgets the root if it is `object` (or everything, with nullptr).
  static void Clear(engine::GameObject* object = nullptr);

 private:
  static inline engine::GameObject* object_ = nullptr;
  static inline GameData* gameData_ = nullptr;
};

}  // namespace game
