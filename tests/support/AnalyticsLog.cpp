/*
 * Reads the analytics log file back as parsed JSON, one value per non-empty line.
 */
#include "support/AnalyticsLog.h"

#include <fstream>
#include <string>

#include "engine/app/Engine.h"
#include "sdk/analytics/Tallis.h"

namespace testing_support {

std::vector<nlohmann::json> ReadAnalyticsLog() {
  sdk::Tallis& tallis = engine::Engine::Get<sdk::Tallis>();
  // Must come before the file is opened, or buffered events would be missing from it.
  tallis.Flush();
  std::vector<nlohmann::json> lines;
  std::ifstream in(tallis.filePath());
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  }
  return lines;
}

}  // namespace testing_support
