// The C++ runtime's __cxa_demangle for the browser build: the engine and the game ask it only
// for the names of their own types, for log lines (engine/core/TypeName.h), and the full
// demangler would be a sixth of the code a phone downloads for nothing else. Being defined
// here, in the program itself, the runtime's own is never linked in. Names it cannot read
// come back as "invalid", which TypeName.h shows as the raw name.

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/web/SimpleDemangle.h"

extern "C" char* __cxa_demangle(const char* mangled, char* buffer, std::size_t* length,
                                int* status) {
  // The runtime's statuses: 0 done, -1 out of memory, -2 not a name it reads, -3 bad arguments.
  const auto fail = [status](int code) -> char* {
    if (status != nullptr) *status = code;
    return nullptr;
  };
  if (mangled == nullptr || (buffer != nullptr && length == nullptr)) return fail(-3);
  const std::optional<std::string> name = platform::DemangleSimpleName(mangled);
  if (!name) return fail(-2);
  const std::size_t size = name->size() + 1;
  char* out = buffer;
  if (out == nullptr || *length < size) {
    out = static_cast<char*>(std::realloc(buffer, size));
    if (out == nullptr) return fail(-1);
  }
  std::memcpy(out, name->c_str(), size);
  if (length != nullptr) *length = size;
  if (status != nullptr) *status = 0;
  return out;
}
