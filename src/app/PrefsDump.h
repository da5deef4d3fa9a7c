#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/Prefs.h"

namespace app {

// `bytes` as UTF-8 text: every byte that is not part of a well-formed UTF-8 sequence is shown as
// the four characters \xNN (NN its value in hex), so that any stored text can be printed in JSON;
// a run of backslashes right before an x or such a byte is shown doubled, so that two different
// texts never show alike (the byte 0xFF is \xFF, the four characters \xFF are \\xFF).
// `changed` is set when anything was shown otherwise than stored.
std::string ShowAsUtf8(std::string_view bytes, bool& changed);

// The whole preferences store as one JSON object, in time linear in its size: numbers as numbers,
// texts as strings, a null as null; keys and texts through ShowAsUtf8; a real that JSON has no
// number for as {"real":"Infinity"}, {"real":"-Infinity"} or {"real":"NaN"} (no stored value is an
// object, so these read as nothing else). `escaped` and `notNumbers`, when given, get the keys
// (as printed) whose key or text ShowAsUtf8 changed, and those whose value is such a real.
std::string PrefsToJson(const engine::PrefsEntries& entries,
                        std::vector<std::string>* escaped = nullptr,
                        std::vector<std::string>* notNumbers = nullptr);

// --dump-prefs: prints the preferences store of `dataDir` on stdout as one JSON line, and creates,
// changes and moves nothing: not the folder, not the store, not its -wal or -shm files, even while
// a game has it open. A store that is not there prints {}. Returns the exit code: 0, or 1 when
// there is a store that cannot be read (said on stderr, with nothing on stdout).
int DumpPrefs(const std::string& dataDir);

}  // namespace app
