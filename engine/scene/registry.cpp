#include "engine/scene/registry.hpp"

#include <algorithm>

namespace engine {

void TypeDesc::IndexMessages() {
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
