#pragma once

namespace sdk {

// Where a player is in one stage of the game: a level started, completed or failed.
enum class ProgressionStatus { Started, Completed, Failed };

// "started", "completed" or "failed", as written to the analytics log.
const char* ToString(ProgressionStatus status);

}  // namespace sdk
