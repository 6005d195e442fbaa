/*
 * Values live typed in one working map, which setters change at once and getters read, so a write
 * is visible before any save. Save copies the whole map into a second one and resets the count of
 * unsaved writes, while the total of writes keeps growing.
 */
#include "engine/services/store.hpp"

namespace engine {

namespace {

using ValueMap = std::map<std::string, StoreValue, std::less<>>;

template <typename T>
std::optional<T> Read(const ValueMap& values, std::string_view key) {
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  // The stored type must match exactly: a key set as the int 3 gives nothing when read as a float,
  // just like a missing key.
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  return std::nullopt;
}

void Write(ValueMap& values, std::string_view key, StoreValue value) {
  auto it = values.find(key);
  if (it == values.end()) {
    values.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

}  // namespace

bool MemoryStore::HasKey(std::string_view key) const { return working_.find(key) != working_.end(); }

std::optional<int> MemoryStore::GetInt(std::string_view key) const { return Read<int>(working_, key); }

std::optional<float> MemoryStore::GetFloat(std::string_view key) const { return Read<float>(working_, key); }

std::optional<std::string> MemoryStore::GetString(std::string_view key) const {
  return Read<std::string>(working_, key);
}

void MemoryStore::SetInt(std::string_view key, int value) {
  Write(working_, key, value);
  ++writes_;
  ++unsaved_;
}

void MemoryStore::SetFloat(std::string_view key, float value) {
  Write(working_, key, value);
  ++writes_;
  ++unsaved_;
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
  Write(working_, key, std::string(value));
  ++writes_;
  ++unsaved_;
}

// Deleting an absent key still counts as a write and as unsaved.
void MemoryStore::DeleteKey(std::string_view key) {
  auto it = working_.find(key);
  if (it != working_.end()) working_.erase(it);
  ++writes_;
  ++unsaved_;
}

bool MemoryStore::Save() {
  saved_ = working_;
  ++saves_;
  unsaved_ = 0;
  return true;
}

}  // namespace engine
