// The save-game reader on any text: it never fails to return, and whatever it reads writes
// back (with the members it does not know) to a text that reads again without a complaint,
// with the same unknown members, and writes back the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "game/model/PlayerData.h"
#include "game/model/Progress.h"
#include "game/model/SaveGameFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const game::SaveGameRead read = game::ReadSaveGame(text);
  if (!read.player) return 0;  // not a record (kept aside by the game) or no text at all
  // Whatever was read is something the game can play with.
  FUZZ_CHECK(game::IsPlayableLevel(read.player->Level));
  FUZZ_CHECK(read.player->softCurrency() >= 0);

  const std::string written = game::WriteSaveGame(*read.player, read.unknownMembers);
  const game::SaveGameRead again = game::ReadSaveGame(written);
  FUZZ_CHECK(again.player != nullptr);
  FUZZ_CHECK(!again.unreadable);
  FUZZ_CHECK(again.unreadableMembers.empty());
  FUZZ_CHECK(again.unknownMembers == read.unknownMembers);
  FUZZ_CHECK(game::WriteSaveGame(*again.player, again.unknownMembers) == written);
  return 0;
}
