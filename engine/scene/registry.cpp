#include "engine/scene/registry.hpp"

#include <algorithm>

namespace engine {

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
