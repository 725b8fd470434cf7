#pragma once
// Base of every reflected engine object (scene objects, components, records
// handed to the binding layer). Its life token is what weak handles, values
// and tasks hold: the token outlives the object and says whether it is gone.
#include <memory>

namespace engine {

class TypeInfo;
class Object;

// Shared by an object and every weak handle to it; `object` is null once the
// object has been destroyed.
struct LifeToken {
  Object* object = nullptr;
};

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // The reflected type of the most derived class; null for unregistered classes.
  virtual const TypeInfo* GetTypeInfo() const { return nullptr; }

  // Created on first use so objects nobody refers to pay nothing.
  const std::shared_ptr<LifeToken>& life() const;

 private:
  mutable std::shared_ptr<LifeToken> life_;
};

// A weak handle: tests false once the object is destroyed. Never dangles.
template <class T>
class Ref {
 public:
  using element_type = T;
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* object) : life_(object ? object->life() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : life_(other.token()) {}

  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const std::unique_ptr<U>& owner) : Ref(owner.get()) {}

  T* get() const { return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

  const std::shared_ptr<LifeToken>& token() const { return life_; }

 private:
  std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
