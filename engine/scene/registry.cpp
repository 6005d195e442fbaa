/*
 * Holds the component type descriptions and finds them by name or by C++ type. The registry owns
 * every description it was given, replaced ones included, while its two maps keep plain pointers
 * to the latest. The hash index that FindMessage probes is also built here, and TypeInfo has it
 * rebuilt after each message it adds.
 */
#include "engine/scene/registry.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace engine {

std::string ReadableTypeName(std::type_index type) {
  if (type == typeid(void)) return "none";
  if (type == typeid(int)) return "int";
  if (type == typeid(float) || type == typeid(double)) return "float";
  if (type == typeid(bool)) return "bool";
  if (type == typeid(std::string) || type == typeid(const char*) || type == typeid(std::string_view)) return "text";
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // "game::ZoomItemInfo" reads as "ZoomItemInfo"; a template keeps its arguments whole.
  const auto end = name.find('<');
  // For "game::Box<game::Item>" the backward search starts at the '<', so it finds the first "::"
  // and leaves "Box<game::Item>".
  const auto colon = name.rfind("::", end == std::string::npos ? std::string::npos : end);
  if (colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

void TypeDesc::IndexMessages() {
  // Three messages give 8 slots, since 4 is less than 6. At least half the slots stay empty, and
  // an empty slot is what ends FindMessage's probe for an unknown name.
  std::size_t size = 4;
  while (size < 2 * messages.size()) size *= 2;
  index_.assign(size, IndexSlot{});
  mask_ = size - 1;
  for (const auto& [key, message] : messages) {
    const std::uint64_t hash = HashMessageName(key);
    std::size_t i = hash & (size - 1);
    while (index_[i].desc != nullptr) i = (i + 1) & (size - 1);
    index_[i] = IndexSlot{hash, key, &message};
  }
}

const TypeDesc& Registry::Insert(std::unique_ptr<TypeDesc> desc) {
  const TypeDesc* raw = desc.get();
  // A later registration of the same name replaces the earlier one.
  byType_[desc->type] = raw;
  // A type registered under two names is found by both, but a lookup by type gives the later
  // description.
  byName_[desc->name] = raw;
  owned_.push_back(std::move(desc));
  return *raw;
}

const TypeDesc* Registry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeDesc* Registry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, desc] : byName_) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine
