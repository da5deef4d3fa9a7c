#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable name of a type ("game::MainMenu"), for log lines and lookups by type name.
std::string Demangle(const char* mangled);

template <typename T>
std::string TypeName() {
  return Demangle(typeid(T).name());
}

inline std::string TypeNameOf(const std::type_info& info) { return Demangle(info.name()); }

// The last part of a qualified name: "game::MainMenu" -> "MainMenu".
std::string ShortTypeName(const std::string& qualified);

}  // namespace engine
