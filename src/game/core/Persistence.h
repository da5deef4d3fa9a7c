#pragma once

#include "game/core/IPersistence.h"

namespace game {

// The typed key/value layer on the engine's preferences store. Texts that do not hold JSON of
// the asked kind are read as the caller's default (see IPersistence::Get).
class Persistence final : public IPersistence {
 public:
  void OnInit() override;
  void OnDestroy() override {}

  bool Has(std::string_view key) const override;
  std::optional<std::string> ReadText(std::string_view key) const override;
  void WriteText(std::string_view key, std::string_view text, bool flush) override;
};

}  // namespace game
