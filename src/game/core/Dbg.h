#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace game {

// The game's logger. Each line names the class whose method wrote it, found from the call
// site: "void game::Mono::OnInit()" gives "[Mono]", a lambda inside a member function names
// that member's class, and a free function gives "[NoClass]". The game names namespaces in
// lower case and classes in PascalCase, which is how a scope is told from a class.
//
// Log lines are written only while isLoggable is on (off at start); a developer turns it on
// (the --verbose switch). Warn lines report bad data from outside and are always written.
class Dbg {
 public:
  static inline bool isLoggable = false;

  // "<color=#FFFFFF>[Mono] : message</color>"
  static void Log(std::string_view message, std::string_view color,
                  std::source_location where = std::source_location::current());
  // "[Mono] : message " (with a trailing blank, no colour tag)
  static void Log(std::string_view message,
                  std::source_location where = std::source_location::current());
  // As the coloured Log, at warning level, whatever isLoggable says.
  static void Warn(std::string_view message, std::string_view color,
                   std::source_location where = std::source_location::current());

  // "[" + the calling class + "]", or "[NoClass]".
  static std::string CurrentClass(std::source_location where = std::source_location::current());
  // The same, from a compiler's function signature (the text of function_name()).
  static std::string ClassFromFunctionName(std::string_view functionName);
  // The same, from the file of the call site, for a compiler that names a function without
  // its class (clang 14, which the browser build uses): the game keeps one main class per
  // file, named after it ("game/services/AudioService.cpp" gives "[AudioService]"); a file
  // whose name is not a class name gives "[NoClass]".
  static std::string ClassFromFileName(std::string_view fileName);
};

}  // namespace game
