/*
 * Reads and writes texts by key in the engine's preferences store.
 */
#include "game/core/Persistence.h"

#include <variant>

#include "engine/prefs/Prefs.h"
#include "game/core/Dbg.h"
#include "game/core/LogColor.h"

namespace game {

void Persistence::OnInit() { Dbg::Log("Initialization of Persistence Service", LogColor::WHITE); }

bool Persistence::Has(std::string_view key) const { return engine::Prefs::HasKey(key); }

std::optional<std::string> Persistence::ReadText(std::string_view key) const {
  const engine::PrefsEntries& entries = engine::Prefs::Store().entries();
  auto it = entries.find(key);
  if (it == entries.end()) return std::nullopt;
  // A value of another type reads as nullopt, just like a missing key; an empty text is still
  // returned as a text.
  if (const std::string* text = std::get_if<std::string>(&it->second)) return *text;
  return std::nullopt;
}

void Persistence::WriteText(std::string_view key, std::string_view text, bool flush) {
  engine::Prefs::SetString(key, text);
  // Without flush this method leaves saving to a later call.
  if (flush) engine::Prefs::Save();
}

}  // namespace game
