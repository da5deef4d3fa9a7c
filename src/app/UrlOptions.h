#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

namespace app {

// What the page's address asks of the game: the options of the command line that make sense
// in a browser, from the query ("?seed=7&level=3&autoplay&levels=2&fixed&trace"), each
// checked as the command line checks it.
//
//   seed=S  level=N  levels=N  frames=N  aim-offset=X   as --seed, --level, --levels, ...
//   autoplay  hands  press-mode  no-ads  verbose       switches, as on the command line
//   fixed    every frame 1/60 s, one after the other as fast as the browser goes (tests)
//   trace    every trace line on the console as "trace: <json>"
//
// A switch may carry a value: 1, true, yes or nothing is on, 0, false or no is off. A bad
// value or an unknown name is reported in `problems` and left out; the rest still applies.
struct UrlOptions {
  Options options;
  bool fixedStep = false;
  bool trace = false;
  std::vector<std::string> problems;  // one line each, for the console
};

// `query` with or without its leading '?'; names and values are percent-decoded ('+' is a
// blank).
UrlOptions ParseUrlQuery(std::string_view query);

}  // namespace app
