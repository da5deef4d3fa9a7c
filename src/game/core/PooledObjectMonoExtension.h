#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace game {

// The tag the object pool puts on every instance it makes: the key of the entry it came from,
// which is where it goes back to.
class PooledObjectMonoExtension final : public engine::Component {
 public:
  void SetKey(std::string_view key) { objectKey = key; }
  const std::string& GetKey() const { return objectKey; }

 private:
  std::string objectKey;
};

}  // namespace game
