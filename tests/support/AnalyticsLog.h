#pragma once

#include <nlohmann/json.hpp>
#include <vector>

namespace testing_support {

// Writes out what the analytics stand-in of the current engine has buffered and returns every
// line of its log file, oldest first ({"ts", "status", "category", "stage"}). Empty when the
// file does not exist yet.
std::vector<nlohmann::json> ReadAnalyticsLog();

}  // namespace testing_support
