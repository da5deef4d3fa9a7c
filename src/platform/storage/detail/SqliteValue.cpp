/*
 * Converts single values between SQLite columns and preference entries, so that a number, text or
 * null loaded from the store goes back as it was. ReadValue tries the game's own kinds first and
 * falls back to a wider one, with a few words for the log; BindValue then chooses the SQLite call
 * by the kind the entry holds.
 */
#include "platform/storage/detail/SqliteValue.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <variant>

namespace platform::detail {

// The type is asked for first, because SQLite leaves it undefined once a column access has
// converted the value.
std::string ColumnBytes(sqlite3_stmt* s, int column) {
  const void* bytes = sqlite3_column_type(s, column) == SQLITE_BLOB
                          ? sqlite3_column_blob(s, column)
                          : sqlite3_column_text(s, column);
  const int size = sqlite3_column_bytes(s, column);  // after the pointer, as SQLite asks
  if (bytes == nullptr || size <= 0) return {};
  return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

engine::PrefsValue ReadValue(sqlite3_stmt* s, int column, std::string& unusual) {
  switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 value = sqlite3_column_int64(s, column);
      // 2147483647 still becomes an int, while 2147483648 stays an int64.
      if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
      unusual = "the integer " + std::to_string(value) + ", beyond an int";
      return static_cast<std::int64_t>(value);
    }
    case SQLITE_FLOAT: {
      // 0.5 comes back as a float; 0.1 stored as a double does not survive the trip through float,
      // so it stays a double.
      const double value = sqlite3_column_double(s, column);
      // Checked before converting: a double beyond the float range has no float.
      if (std::isinf(value) || (std::fabs(value) <= FLT_MAX &&
                                static_cast<double>(static_cast<float>(value)) == value)) {
        return static_cast<float>(value);
      }
      char text[40];
      std::snprintf(text, sizeof text, "%.17g", value);
      unusual = std::string("the real ") + text + ", which no float holds";
      return value;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB:
      return ColumnBytes(s, column);
    default:
      unusual = "a null";
      return nullptr;
  }
}

void BindValue(sqlite3_stmt* s, int index, const engine::PrefsValue& value) {
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int64(s, index, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(s, index, static_cast<double>(*f));
  } else if (const std::string* text = std::get_if<std::string>(&value)) {
    // The explicit size keeps embedded NULs, and SQLITE_TRANSIENT makes SQLite copy the bytes, so
    // the entry need not outlive the call.
    sqlite3_bind_text(s, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
  } else if (const std::int64_t* big = std::get_if<std::int64_t>(&value)) {
    sqlite3_bind_int64(s, index, *big);
  } else if (const double* real = std::get_if<double>(&value)) {
    sqlite3_bind_double(s, index, *real);
  } else {
    sqlite3_bind_null(s, index);
  }
}

}  // namespace platform::detail
