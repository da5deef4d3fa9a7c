#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The readable name of a type from its Itanium ABI name (typeid(T).name()), for the names the
// engine and the game log: a class or enumeration, in namespaces or classes, the anonymous
// namespace among them ("N4game8MainMenuE" is "game::MainMenu", "4Main" is "Main"). Anything
// else (templates, functions, substitutions, std:: abbreviations) gives nullopt, for the
// caller to show the name as it is. The browser build uses this in place of the C++ runtime's
// full demangler, which costs a phone's first download about 16 KB for log lines alone.
std::optional<std::string> DemangleSimpleName(std::string_view mangled);

}  // namespace platform
