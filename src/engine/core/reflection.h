#pragma once
// The reflection registry: types by name, enums, static and instance fields,
// properties, methods with parameter types and defaults, and attributes.
// Each class writes its registration table beside itself, as a function
//   void ReflectFoo(engine::Registry& r) { r.Class<Foo>("Foo", Assembly::Game).Field(...)...; }
// and each layer calls its tables in declaration order from one place, so the
// registration order is the declaration order (static registrars would be
// dropped by the linker and run in no fixed order).
//
// The binding layer, the template loader and SendMessage all reach game
// code through this registry only.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/value_traits.h"

namespace engine {

// Whose code a type is: the binding layer registers only game types as view
// model members, and components of the engine or the package are skipped.
enum class Assembly { Engine, Binding, Game };

struct Attribute {
  std::string name;         // short name: "Mvvm", "MvvmStorage", "MvvmAttr", ...
  std::vector<Value> args;  // positional arguments
};

class AttributeList {
 public:
  void Add(Attribute a) { items_.push_back(std::move(a)); }
  const Attribute* Find(std::string_view name) const;  // first of that name, or null
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  const std::vector<Attribute>& items() const { return items_; }

 private:
  std::vector<Attribute> items_;
};

// A field or a property: read and written as values. A static member ignores
// the target. `set` converts leniently (see ValueTraits) and returns false
// when the member is read-only.
class FieldInfo {
 public:
  std::string name;
  const TypeInfo* type = nullptr;
  const TypeInfo* owner = nullptr;
  bool isStatic = false;
  bool isProperty = false;
  AttributeList attributes;
  std::function<Value(Object* target)> get;
  std::function<bool(Object* target, const Value& v)> set;

  Value Get(Object* target) const { return get(target); }
  bool Set(Object* target, const Value& v) const { return set && set(target, v); }
};

struct ParamInfo {
  std::string name;
  const TypeInfo* type = nullptr;
  std::optional<Value> defaultValue;
};

class MethodInfo {
 public:
  std::string name;
  const TypeInfo* owner = nullptr;
  const TypeInfo* returnType = nullptr;  // null for void
  bool isStatic = false;
  std::vector<ParamInfo> params;
  AttributeList attributes;
  // Calls with exactly params.size() arguments, already converted to the
  // parameter types by the caller (or convertible by ValueTraits).
  std::function<Value(Object* target, std::span<const Value> args)> invoke;

  Value Invoke(Object* target, std::span<const Value> args) const { return invoke(target, args); }
};

enum class TypeKind { Primitive, Enum, Class, List, Dict };

class TypeInfo {
 public:
  std::string name;
  TypeKind typeKind = TypeKind::Class;
  ValueKind valueKind = ValueKind::Object;  // the value kind a member of this type holds
  Assembly assembly = Assembly::Engine;
  const TypeInfo* base = nullptr;
  const TypeInfo* element = nullptr;  // list element type
  size_t order = 0;                   // registration order
  AttributeList attributes;
  std::vector<std::unique_ptr<FieldInfo>> fields;      // instance and static, declaration order
  std::vector<std::unique_ptr<FieldInfo>> properties;  // instance and static
  std::vector<std::unique_ptr<MethodInfo>> methods;    // declaration order; names may repeat
  std::vector<std::pair<std::string, int32_t>> enumValues;
  // Default construction, if registered. Unique ownership, so scene objects
  // can take components made by name; it converts to a shared_ptr.
  std::function<std::unique_ptr<Object>()> create;

  // Own and inherited members, nearest type first.
  const FieldInfo* FindField(std::string_view n) const;
  const FieldInfo* FindProperty(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;  // the last of that name
  std::vector<const MethodInfo*> FindMethods(std::string_view n) const;
  std::optional<int32_t> FindEnumValue(std::string_view n) const;
  std::string_view EnumName(int32_t v) const;  // empty when no constant has that value
  bool IsA(const TypeInfo* other) const;
};

// Where TypeOf<T>() finds a C++ type's record once it is registered.
template <class T>
struct TypeSlot {
  static inline const TypeInfo* info = nullptr;
};

class Registry;
Registry& Reflection();  // the program's one registry

template <class T>
const TypeInfo* TypeOf();

// Declares the members of T. Attr() attaches to the member declared last (the
// type itself before any member).
template <class T>
class TypeBuilder {
 public:
  // Members go into `into`; type() answers `result` (they differ only when a
  // type is registered again and the repeat is written into a scratch record).
  TypeBuilder(TypeInfo* into, const TypeInfo* result) : type_(into), result_(result) {}

  TypeBuilder& Attr(std::string name, std::vector<Value> args = {}) {
    (lastAttributes_ ? *lastAttributes_ : type_->attributes).Add({std::move(name), std::move(args)});
    return *this;
  }

  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    type_->base = TypeOf<B>();
    return *this;
  }

  template <class F>
  TypeBuilder& Field(std::string name, F T::*member) {
    auto f = NewField(std::move(name), TypeOf<F>(), false, type_->fields);
    f->get = [member](Object* o) { return ToValue(static_cast<T*>(o)->*member); };
    f->set = [member](Object* o, const Value& v) {
      static_cast<T*>(o)->*member = FromValue<F>(v);
      return true;
    };
    return *this;
  }

  template <class F>
  TypeBuilder& StaticField(std::string name, F* address) {
    auto f = NewField(std::move(name), TypeOf<F>(), true, type_->fields);
    f->get = [address](Object*) { return ToValue(*address); };
    f->set = [address](Object*, const Value& v) {
      *address = FromValue<F>(v);
      return true;
    };
    return *this;
  }

  // A property with a getter and an optional setter (pass nullptr for read-only).
  template <class G, class S = std::nullptr_t>
  TypeBuilder& Property(std::string name, G getter, S setter = nullptr) {
    using R = std::remove_cvref_t<decltype(std::invoke(getter, std::declval<T&>()))>;
    auto f = NewField(std::move(name), TypeOf<R>(), false, type_->properties);
    f->get = [getter](Object* o) { return ToValue(std::invoke(getter, *static_cast<T*>(o))); };
    if constexpr (!std::is_null_pointer_v<S>)
      f->set = [setter](Object* o, const Value& v) {
        std::invoke(setter, *static_cast<T*>(o), FromValue<R>(v));
        return true;
      };
    return *this;
  }

  template <class G, class S = std::nullptr_t>
  TypeBuilder& StaticProperty(std::string name, G getter, S setter = nullptr) {
    using R = std::remove_cvref_t<decltype(getter())>;
    auto f = NewField(std::move(name), TypeOf<R>(), true, type_->properties);
    f->get = [getter](Object*) { return ToValue(getter()); };
    if constexpr (!std::is_null_pointer_v<S>)
      f->set = [setter](Object*, const Value& v) {
        setter(FromValue<R>(v));
        return true;
      };
    return *this;
  }

  struct Param {
    std::string name;
    std::optional<Value> defaultValue;
    Param(const char* n) : name(n) {}
    Param(std::string n, Value d) : name(std::move(n)), defaultValue(std::move(d)) {}
  };

  template <class R, class... A>
  TypeBuilder& Method(std::string name, R (T::*fn)(A...), std::vector<Param> params = {}) {
    auto m = NewMethod<R, A...>(std::move(name), false, std::move(params));
    m->invoke = [fn](Object* o, std::span<const Value> args) {
      return CallWith<R, A...>([&](auto&&... a) { return (static_cast<T*>(o)->*fn)(a...); }, args);
    };
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& Method(std::string name, R (T::*fn)(A...) const, std::vector<Param> params = {}) {
    auto m = NewMethod<R, A...>(std::move(name), false, std::move(params));
    m->invoke = [fn](Object* o, std::span<const Value> args) {
      return CallWith<R, A...>([&](auto&&... a) { return (static_cast<const T*>(o)->*fn)(a...); }, args);
    };
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& StaticMethod(std::string name, R (*fn)(A...), std::vector<Param> params = {}) {
    auto m = NewMethod<R, A...>(std::move(name), true, std::move(params));
    m->invoke = [fn](Object*, std::span<const Value> args) {
      return CallWith<R, A...>([&](auto&&... a) { return fn(a...); }, args);
    };
    return *this;
  }

  const TypeInfo* type() const { return result_; }

 private:
  FieldInfo* NewField(std::string name, const TypeInfo* ft, bool isStatic,
                      std::vector<std::unique_ptr<FieldInfo>>& into) {
    auto f = std::make_unique<FieldInfo>();
    f->name = std::move(name);
    f->type = ft;
    f->owner = type_;
    f->isStatic = isStatic;
    f->isProperty = &into == &type_->properties;
    lastAttributes_ = &f->attributes;
    into.push_back(std::move(f));
    return into.back().get();
  }

  template <class R, class... A>
  MethodInfo* NewMethod(std::string name, bool isStatic, std::vector<Param> params) {
    auto m = std::make_unique<MethodInfo>();
    m->name = std::move(name);
    m->owner = type_;
    m->isStatic = isStatic;
    if constexpr (!std::is_void_v<R>) m->returnType = TypeOf<std::remove_cvref_t<R>>();
    const TypeInfo* types[] = {TypeOf<std::remove_cvref_t<A>>()..., nullptr};
    for (size_t i = 0; i < sizeof...(A); ++i) {
      ParamInfo p;
      p.type = types[i];
      p.name = i < params.size() ? params[i].name : "arg" + std::to_string(i);
      if (i < params.size()) p.defaultValue = params[i].defaultValue;
      m->params.push_back(std::move(p));
    }
    lastAttributes_ = &m->attributes;
    type_->methods.push_back(std::move(m));
    return type_->methods.back().get();
  }

  template <class R, class... A, class F>
  static Value CallWith(F&& f, std::span<const Value> args) {
    return [&]<size_t... I>(std::index_sequence<I...>) {
      auto arg = [&](size_t i) -> const Value& {
        static const Value none;
        return i < args.size() ? args[i] : none;
      };
      if constexpr (std::is_void_v<R>) {
        f(FromValue<A>(arg(I))...);
        return Value();
      } else {
        return ToValue(f(FromValue<A>(arg(I))...));
      }
    }(std::index_sequence_for<A...>{});
  }

  TypeInfo* type_;
  const TypeInfo* result_;
  AttributeList* lastAttributes_ = nullptr;
};

class Registry {
 public:
  Registry();

  // Adds members to class T, registered before: one class whose members are
  // defined in several files (a game controller whose parts live in several
  // folders) lists each part's members beside that part. Call it once per
  // part. A class not registered yet gets nothing (the members are dropped).
  template <class T>
  TypeBuilder<T> Extend() {
    if (TypeInfo* known = const_cast<TypeInfo*>(TypeSlot<T>::info)) return TypeBuilder<T>(known, known);
    scratch_ = std::make_unique<TypeInfo>();
    return TypeBuilder<T>(scratch_.get(), scratch_.get());
  }

  // Registers class T under `name`.
  // Registering a class again is harmless: the repeat's members are dropped.
  template <class T>
  TypeBuilder<T> Class(std::string name, Assembly assembly) {
    if (const TypeInfo* known = Find(name); known && TypeSlot<T>::info == known) {
      scratch_ = std::make_unique<TypeInfo>();
      return TypeBuilder<T>(scratch_.get(), known);
    }
    TypeInfo* t = Add(std::move(name), TypeKind::Class, ValueKind::Object, assembly);
    if constexpr (std::is_default_constructible_v<T> && std::is_base_of_v<Object, T> && !std::is_abstract_v<T>)
      t->create = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
    TypeSlot<T>::info = t;
    return TypeBuilder<T>(t, t);
  }

  template <class E>
  const TypeInfo* Enum(std::string name, Assembly assembly, std::vector<std::pair<std::string, int32_t>> values) {
    static_assert(std::is_enum_v<E>);
    if (const TypeInfo* known = Find(name); known && TypeSlot<E>::info == known) return known;
    TypeInfo* t = Add(std::move(name), TypeKind::Enum, ValueKind::Int, assembly);
    t->enumValues = std::move(values);
    TypeSlot<E>::info = t;
    return t;
  }

  const TypeInfo* Find(std::string_view name) const;  // null when unknown
  // Every registered type in registration order.
  const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

  // The list type of an element type, made on first use ("List<Int32>").
  const TypeInfo* ListOf(const TypeInfo* element);
  const TypeInfo* DictType() const { return dict_; }
  const TypeInfo* ValueType() const { return value_; }

 private:
  TypeInfo* Add(std::string name, TypeKind kind, ValueKind valueKind, Assembly assembly);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<const TypeInfo*, const TypeInfo*> lists_;
  const TypeInfo* dict_ = nullptr;
  const TypeInfo* value_ = nullptr;
  std::unique_ptr<TypeInfo> scratch_;  // receives a repeated registration
};

// The registered record of T. Primitives, vectors and the value type are
// known from the start; a class or enum must have been registered (null else).
template <class T>
const TypeInfo* TypeOf() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_pointer_v<U>) {
    return TypeOf<std::remove_pointer_t<U>>();
  } else if constexpr (requires { typename U::element_type; } && !std::is_same_v<U, std::string>) {
    return TypeOf<typename U::element_type>();  // shared_ptr<T>, Ref<T>
  } else if constexpr (requires { typename U::value_type; typename U::allocator_type; } &&
                       !std::is_same_v<U, std::string>) {
    return Reflection().ListOf(TypeOf<typename U::value_type>());
  } else {
    Reflection();  // registers the primitives
    return TypeSlot<U>::info;
  }
}

// Declares the GetTypeInfo override of a reflected class.
#define ENGINE_REFLECTED(T) \
  const ::engine::TypeInfo* GetTypeInfo() const override { return ::engine::TypeOf<T>(); }

}  // namespace engine
