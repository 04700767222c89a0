// Weak references between objects that may die: a Handle reads as null once its target is gone.
// Scene objects and components derive from Lifetime; destruction flips the shared token at once,
// long before the memory is freed at the end of the frame step.
#pragma once
#include <memory>

#include "platform/FreeBlocks.h"

class Lifetime {
 public:
  Lifetime() : _token(std::allocate_shared<bool>(FreeBlocks::Allocator<bool>{}, true)) {}
  virtual ~Lifetime() { *_token = false; }
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  bool IsAlive() const { return *_token; }

 protected:
  void MarkDead() { *_token = false; }

 private:
  std::shared_ptr<bool> _token;
  template <class>
  friend class Handle;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : _target(target) {
    if (target) _token = static_cast<const Lifetime*>(target)->_token;
  }

  T* Get() const {
    if (!_target) return nullptr;
    auto token = _token.lock();
    return token && *token ? _target : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Handle(); }

 private:
  T* _target = nullptr;
  std::weak_ptr<bool> _token;
};
