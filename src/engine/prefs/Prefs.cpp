/*
 * Keeps typed preferences in a map that is filled from the backend once, at construction, and
 * answers every read and write from memory. Changes reach the backend only through a save, which
 * hands over the whole map, records the outcome and then tells the listener. The static functions
 * forward to the store owned by the current engine, so an engine has to exist before they are
 * called.
 */
#include "engine/prefs/Prefs.h"

#include "engine/app/Engine.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The entry at `key` when it holds a T, else nullptr.
template <typename T>
const T* FindAs(const PrefsEntries& entries, std::string_view key) {
  auto it = entries.find(key);
  // A missing key and an entry of another kind both give nullptr, so the getters need a single
  // test to fall back to the default. Nothing is converted: GetFloat on an entry set with SetInt
  // gives the default.
  return it == entries.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

// A null storage is replaced by a fresh map, so Load and Save can dereference it unchecked.
MemoryPrefsBackend::MemoryPrefsBackend(std::shared_ptr<PrefsEntries> storage)
    : storage_(storage ? std::move(storage) : std::make_shared<PrefsEntries>()) {}

PrefsEntries MemoryPrefsBackend::Load() { return *storage_; }

// The whole map is replaced, so keys deleted since the last save disappear from the storage too.
bool MemoryPrefsBackend::Save(const PrefsEntries& entries) {
  *storage_ = entries;
  return true;
}

PrefsStore::PrefsStore(std::unique_ptr<PrefsBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<MemoryPrefsBackend>();
  entries_ = backend_->Load();
}

// True for an entry of any kind, so a typed getter may still give its default for this key.
bool PrefsStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  const int* v = FindAs<int>(entries_, key);
  return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* v = FindAs<float>(entries_, key);
  return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* v = FindAs<std::string>(entries_, key);
  return v ? *v : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) {
  // Assigning also replaces the kind: an int set over a text leaves only the int.
  entries_.insert_or_assign(std::string(key), value);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
  entries_.insert_or_assign(std::string(key), value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  entries_.insert_or_assign(std::string(key), std::string(value));
}

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it != entries_.end()) entries_.erase(it);
}

void PrefsStore::DeleteAll() { entries_.clear(); }

bool PrefsStore::Save() {
  saved_ = backend_->Save(entries_);
  if (saved_) {
    saveProblem_.clear();
  } else {
    ++failedSaves_;
    // Copied at once, because the backend's reason holds only until its next Load or Save.
    saveProblem_ = backend_->Problem();
    if (saveProblem_.empty()) {
      saveProblem_ = "the store " + backend_->Describe() + " gave no reason";
    }
    Log::Error("The preferences could not be saved: " + saveProblem_);
  }
  if (saveListener_) {
    const SaveListener listener = saveListener_;  // a copy: the listener may replace itself
    listener(saved_, saveProblem_);
  }
  return saved_;
}

PrefsStore& Prefs::Store() {
  Engine* engine = Engine::TryCurrent();
  GH_ASSERT(engine != nullptr && engine->prefs_ != nullptr,
            "no preferences store: create an Engine first");
  return *engine->prefs_;
}

bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
int Prefs::GetInt(std::string_view key, int d) { return Store().GetInt(key, d); }
float Prefs::GetFloat(std::string_view key, float d) { return Store().GetFloat(key, d); }
std::string Prefs::GetString(std::string_view key, std::string_view d) {
  return Store().GetString(key, d);
}
void Prefs::SetInt(std::string_view key, int v) { Store().SetInt(key, v); }
void Prefs::SetFloat(std::string_view key, float v) { Store().SetFloat(key, v); }
void Prefs::SetString(std::string_view key, std::string_view v) { Store().SetString(key, v); }
void Prefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }
bool Prefs::Save() { return Store().Save(); }

}  // namespace engine
