#pragma once
// The type registry: every component type lists its content settings and the messages it
// answers once, in a static Describe(TypeInfo<T>&). Each subsystem has one Register function.
#include <any>
#include <array>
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
  StringMap<MessageDesc> messages;

  const MessageDesc* FindMessage(std::string_view message) const {
    auto it = messages.find(message);
    return it == messages.end() ? nullptr : &it->second;
  }
};

// A type as a reader of messages and logs names it: "none" (no argument), "int", "float",
// "bool", "text", or a record's own name ("ZoomItemInfo").
std::string ReadableTypeName(std::type_index type);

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
    desc_.messages[name] = MessageDesc{typeid(void), [fn](Behaviour& b, const std::any&) {
                                         (static_cast<T&>(b).*fn)();
                                         return true;
                                       }};
    return *this;
  }

  template <class A>
  TypeInfo& Message(const std::string& name, void (T::*fn)(A)) {
    using D = std::decay_t<A>;
    desc_.messages[name] = MessageDesc{typeid(D), [fn](Behaviour& b, const std::any& arg) {
                                         auto v = MessageArg<D>(arg);
                                         if (!v) return false;
                                         (static_cast<T&>(b).*fn)(*v);
                                         return true;
                                       }};
    return *this;
  }

  // A message whose handler is a coroutine: the message starts it on the receiving component.
  TypeInfo& Message(const std::string& name, Co (T::*fn)()) {
    desc_.messages[name] = MessageDesc{typeid(void), [fn](Behaviour& b, const std::any&) {
                                         b.StartCoroutine((static_cast<T&>(b).*fn)());
                                         return true;
                                       }};
    return *this;
  }

  template <class A>
  TypeInfo& Message(const std::string& name, Co (T::*fn)(A)) {
    using D = std::decay_t<A>;
    desc_.messages[name] = MessageDesc{typeid(D), [fn](Behaviour& b, const std::any& arg) {
                                         auto v = MessageArg<D>(arg);
                                         if (!v) return false;
                                         b.StartCoroutine((static_cast<T&>(b).*fn)(*v));
                                         return true;
                                       }};
    return *this;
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
