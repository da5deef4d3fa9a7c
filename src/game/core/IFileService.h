#pragma once

#include <string>

#include "game/core/IService.h"

namespace game {

// Names the folder of the level-data text files.
class IFileService : public IService {
 public:
  // The resource folder of level data, "LevelData/" once initialised.
  std::string basePath;
};

}  // namespace game
