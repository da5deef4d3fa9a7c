#pragma once

#include <string>

#include "engine/prefs/Prefs.h"

struct sqlite3_stmt;

// How preference values travel between SQLite columns and entries; only the SQLite store uses it.
namespace platform::detail {

// The whole of a text or blob column, NULs included.
std::string ColumnBytes(sqlite3_stmt* s, int column);

// A stored value as the entry that keeps it unchanged: int and float where they hold it
// exactly, a text for a text or a blob, else an int64, a double or a null. `unusual` gets a
// few words ("the integer 1099511627776, beyond an int") when the value is none of the game's
// own kinds.
engine::PrefsValue ReadValue(sqlite3_stmt* s, int column, std::string& unusual);

// Binds `value` to parameter `index` (from 1) as the SQLite kind it came from.
void BindValue(sqlite3_stmt* s, int index, const engine::PrefsValue& value);

}  // namespace platform::detail
