#pragma once
// The type registry: every component type lists its content settings and the messages it
// answers once, in a static Describe(TypeInfo<T>&). Each subsystem has one Register function.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/settings.hpp"
#include "engine/time/coroutine.hpp"

namespace engine {

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

struct SettingDesc {
  std::function<bool(Behaviour&, const Json&, ReadContext&, const std::string&)> read;
};

struct MessageDesc {
  std::type_index arg = typeid(void);  // typeid(void): takes no argument
  // False when the argument does not fit the handler (then it is not called).
  std::function<bool(Behaviour&, const std::any&)> call;
};

struct TypeDesc {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Behaviour>()> make;
  StringMap<SettingDesc> settings;
  StringMap<MessageDesc> messages;  // add through TypeInfo, which keeps the index below
  // It has an Update of its own: only such components are visited in the update phase.
  bool updates = true;
  mutable TypeCasts casts;

  // By the name's hash, which the sender computed once.
  const MessageDesc* FindMessage(const MessageName& message) const {
    if (mask_ == 0) return nullptr;
    for (std::size_t i = message.hash() & mask_;; i = (i + 1) & mask_) {
      const IndexSlot& slot = index_[i];
      if (slot.desc == nullptr) return nullptr;
      if (slot.hash == message.hash() && SameName(slot.name, message.text())) return slot.desc;
    }
  }
  // Rebuilds the index of `messages`.
  void IndexMessages();

 private:
  // Names are short: a loop the compiler keeps inline beats a call to memcmp here.
  static bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }
  // Open addressing over a power-of-two table at most half full.
  struct IndexSlot {
    std::uint64_t hash = 0;
    std::string_view name;  // the key in `messages`
    const MessageDesc* desc = nullptr;
  };
  std::vector<IndexSlot> index_;
  std::size_t mask_ = 0;  // index_.size() - 1; 0 while there is no index
};

// A type as a reader of messages and logs names it: "none" (no argument), "int", "float",
// "bool", "text", or a record's own name ("ZoomItemInfo").
std::string ReadableTypeName(std::type_index type);

// Whether T declares an Update of its own (or a base below Behaviour does). One it keeps private
// cannot be looked at from here and counts as its own.
template <class T>
constexpr bool HasOwnUpdate() {
  if constexpr (requires { &T::Update; }) {
    return !std::is_same_v<decltype(&T::Update), void (Behaviour::*)(float)>;
  } else {
    return true;
  }
}

// The value of a message argument as the handler's parameter type: exact type, an int where a
// float is wanted, or a string literal where a string is.
template <class A>
std::optional<A> MessageArg(const std::any& arg) {
  if (const A* v = std::any_cast<A>(&arg)) return *v;
  if constexpr (std::is_same_v<A, std::string>) {
    if (const char* const* s = std::any_cast<const char*>(&arg)) {
      if (*s != nullptr) return std::string(*s);
    }
  }
  if constexpr (std::is_same_v<A, float>) {
    if (const int* i = std::any_cast<int>(&arg)) return static_cast<float>(*i);
    if (const double* d = std::any_cast<double>(&arg)) return static_cast<float>(*d);
  }
  return std::nullopt;
}

template <class T>
class TypeInfo {
 public:
  explicit TypeInfo(TypeDesc& desc) : desc_(desc) {}

  template <class F>
  TypeInfo& Setting(const std::string& name, F T::*field) {
    desc_.settings[name] = SettingDesc{
        [field](Behaviour& b, const Json& j, ReadContext& ctx, const std::string& path) {
          return SettingCodec<F>::Read(j, static_cast<T&>(b).*field, ctx, path);
        }};
    return *this;
  }

  // One element of an array field under a name of its own (a table of like settings).
  template <class F, std::size_t N>
  TypeInfo& Setting(const std::string& name, std::array<F, N> T::*field, std::size_t index) {
    if (index >= N) throw std::logic_error("setting '" + name + "' lies past the end of its array");
    desc_.settings[name] = SettingDesc{
        [field, index](Behaviour& b, const Json& j, ReadContext& ctx, const std::string& path) {
          return SettingCodec<F>::Read(j, (static_cast<T&>(b).*field)[index], ctx, path);
        }};
    return *this;
  }

  TypeInfo& Message(const std::string& name, void (T::*fn)()) {
    return Put(name, MessageDesc{typeid(void), [fn](Behaviour& b, const std::any&) {
                                   (static_cast<T&>(b).*fn)();
                                   return true;
                                 }});
  }

  template <class A>
  TypeInfo& Message(const std::string& name, void (T::*fn)(A)) {
    using D = std::decay_t<A>;
    return Put(name, MessageDesc{typeid(D), [fn](Behaviour& b, const std::any& arg) {
                                   auto v = MessageArg<D>(arg);
                                   if (!v) return false;
                                   (static_cast<T&>(b).*fn)(*v);
                                   return true;
                                 }});
  }

  // A message whose handler is a coroutine: the message starts it on the receiving component.
  TypeInfo& Message(const std::string& name, Co (T::*fn)()) {
    return Put(name, MessageDesc{typeid(void), [fn](Behaviour& b, const std::any&) {
                                   b.StartCoroutine((static_cast<T&>(b).*fn)());
                                   return true;
                                 }});
  }

  template <class A>
  TypeInfo& Message(const std::string& name, Co (T::*fn)(A)) {
    using D = std::decay_t<A>;
    return Put(name, MessageDesc{typeid(D), [fn](Behaviour& b, const std::any& arg) {
                                   auto v = MessageArg<D>(arg);
                                   if (!v) return false;
                                   b.StartCoroutine((static_cast<T&>(b).*fn)(*v));
                                   return true;
                                 }});
  }

  // Takes over the settings and messages of a base component class.
  template <class B>
  TypeInfo& Inherit() {
    static_assert(std::is_base_of_v<B, T>);
    TypeInfo<B> base(desc_);
    B::Describe(base);
    return *this;
  }

 private:
  TypeInfo& Put(const std::string& name, MessageDesc message) {
    desc_.messages[name] = std::move(message);
    desc_.IndexMessages();
    return *this;
  }

  TypeDesc& desc_;
};

template <class T>
concept DescribedComponent = requires(TypeInfo<T>& t) { T::Describe(t); };

class Registry {
 public:
  // Registers T under `name` (the "type" of content components).
  template <class T>
  const TypeDesc& Add(const std::string& name) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    auto desc = std::make_unique<TypeDesc>();
    desc->name = name;
    desc->type = typeid(T);
    desc->make = [] { return std::make_unique<T>(); };
    desc->updates = HasOwnUpdate<T>();
    if constexpr (DescribedComponent<T>) {
      TypeInfo<T> info(*desc);
      T::Describe(info);
    }
    return Insert(std::move(desc));
  }

  const TypeDesc* Find(std::string_view name) const;
  const TypeDesc* Find(std::type_index type) const;
  // The description of T, registering it under its C++ name if nobody did (components made only
  // in code, such as test fixtures).
  template <class T>
  const TypeDesc& Of() {
    if (const TypeDesc* d = Find(typeid(T))) return *d;
    return Add<T>(typeid(T).name());
  }
  std::vector<std::string> Names() const;

 private:
  const TypeDesc& Insert(std::unique_ptr<TypeDesc> desc);
  std::vector<std::unique_ptr<TypeDesc>> owned_;  // never shrinks: components point into it
  StringMap<const TypeDesc*> byName_;
  std::unordered_map<std::type_index, const TypeDesc*> byType_;
};

}  // namespace engine
