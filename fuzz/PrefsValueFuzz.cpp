// The typed preferences on any stored text: reading it as an int, a bool, a float or a text
// never fails to return, gives the default when the text does not hold that kind, and a value
// that was read stores back to a text that reads as the same value.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "game/core/IPersistence.h"

namespace {

// The layer's storage as a plain map: the text stands where the device's store would.
class MapPersistence final : public game::IPersistence {
 public:
  void OnInit() override {}
  void OnDestroy() override {}
  bool Has(std::string_view key) const override { return texts.count(std::string(key)) > 0; }
  std::optional<std::string> ReadText(std::string_view key) const override {
    const auto it = texts.find(std::string(key));
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
  void WriteText(std::string_view key, std::string_view text, bool) override {
    texts[std::string(key)] = std::string(text);
  }
  std::map<std::string, std::string> texts;
};

bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Reads the stored text as T with two different defaults: when both come back, the text holds
// no T; otherwise the value must survive a store and a read.
template <typename T, typename Equal>
void RoundTrip(MapPersistence& store, const std::string& text, T one, T other, Equal equal) {
  store.texts["key"] = text;
  const T a = store.Get<T>("key", one);
  const T b = store.Get<T>("key", other);
  if (equal(a, one) && equal(b, other)) return;  // not a T: the default, as it should be
  FUZZ_CHECK(equal(a, b));                       // a T: the same whatever the default
  store.Set<T>("again", a, false);
  FUZZ_CHECK(equal(store.Get<T>("again", one), a));
  FUZZ_CHECK(equal(store.Get<T>("again", other), a));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  MapPersistence store;
  const auto equal = [](const auto& x, const auto& y) { return x == y; };
  RoundTrip<int>(store, text, -7, 12345, equal);
  RoundTrip<bool>(store, text, false, true, equal);
  RoundTrip<float>(store, text, -0.5f, 1e30f, Same);
  RoundTrip<std::string>(store, text, std::string("\x01"), std::string("default"), equal);
  return 0;
}
