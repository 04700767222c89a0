// One event of the bus: an ordered list of (subscriber, member function) subscriptions.
// A raise delivers to a snapshot of the list, in subscription order, before it returns; the
// list is copy-on-write, so a handler that subscribes or unsubscribes during a raise changes
// the next raise, never the one under way. A process reset drops every subscription, so that
// no subscriber of one game hears the next.
#pragma once
#include <array>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/ProcessState.h"

template <class... Args>
class Event {
 public:
  Event() {
    ProcessState::OnReset(this, [this] { Clear(); });
  }
  ~Event() { ProcessState::Forget(this); }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  template <class T>
  void Subscribe(T* subscriber, void (T::*handler)(Args...)) {
    auto next = std::make_shared<std::vector<Subscription>>(_list ? *_list : std::vector<Subscription>{});
    next->push_back(Make(subscriber, handler));
    _list = std::move(next);
  }

  // Removes the last subscription equal to (subscriber, handler); nothing when there is none.
  template <class T>
  void Unsubscribe(T* subscriber, void (T::*handler)(Args...)) {
    if (!_list) return;
    const Subscription key = Make(subscriber, handler);
    for (std::size_t i = _list->size(); i-- > 0;) {
      if (!(*_list)[i].SameAs(key)) continue;
      auto next = std::make_shared<std::vector<Subscription>>(*_list);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      _list = std::move(next);
      return;
    }
  }

  void Raise(Args... args) const {
    const auto snapshot = _list;  // keeps the delivered list alive whatever the handlers do
    if (!snapshot) return;
    for (const auto& s : *snapshot) s.thunk(s.subscriber, s.handler.data(), args...);
  }

  std::size_t SubscriberCount() const { return _list ? _list->size() : 0; }
  void Clear() { _list.reset(); }

 private:
  // Member-function pointers differ in size between compilers; four words hold any of them.
  using HandlerBytes = std::array<unsigned char, 4 * sizeof(void*)>;
  struct Subscription {
    void* subscriber;
    const std::type_info* type;
    HandlerBytes handler;
    void (*thunk)(void*, const unsigned char*, Args...);
    bool SameAs(const Subscription& o) const {
      return subscriber == o.subscriber && *type == *o.type && handler == o.handler;
    }
  };

  template <class T>
  static Subscription Make(T* subscriber, void (T::*handler)(Args...)) {
    using Fn = void (T::*)(Args...);
    static_assert(sizeof(Fn) <= sizeof(HandlerBytes), "member function pointer too large");
    Subscription s{static_cast<void*>(subscriber), &typeid(T), {}, nullptr};
    std::memcpy(s.handler.data(), &handler, sizeof(Fn));
    s.thunk = [](void* obj, const unsigned char* bytes, Args... args) {
      Fn fn;
      std::memcpy(&fn, bytes, sizeof(Fn));
      (static_cast<T*>(obj)->*fn)(args...);
    };
    return s;
  }

  std::shared_ptr<const std::vector<Subscription>> _list;
};
