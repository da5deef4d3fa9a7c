#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "app/RunReport.h"

namespace app {

// The run's report in a browser page, where there is no trace file: with `echo`, every trace
// line also goes to the console as "trace: <json>", the same JSON as a native --trace file
// line, so the two can be compared line for line.
class ConsoleRunReport final : public RunReport {
 public:
  using Writer = std::function<void(const std::string&)>;

  // `writer` gets each console line (without its line break); by default, standard output.
  explicit ConsoleRunReport(bool echo, Writer writer = {})
      : echo_(echo), writer_(std::move(writer)) {}

  void Write(const nlohmann::ordered_json& line) override {
    if (echo_) {
      const std::string text = "trace: " + line.dump();
      if (writer_) {
        writer_(text);
      } else {
        std::printf("%s\n", text.c_str());
      }
    }
    RunReport::Write(line);
  }

 private:
  bool echo_;
  Writer writer_;
};

}  // namespace app
