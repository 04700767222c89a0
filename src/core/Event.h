// One event of the bus: an ordered list of (subscriber, member function) subscriptions.
// A raise delivers to the list as it was when the raise began, in subscription order, before it
// returns: a handler that subscribes or unsubscribes during a raise changes the next raise, never
// the one under way. The list is only copied when it changes while a raise is walking it, so
// subscribing and unsubscribing outside a raise cost no copy; a subscription's `Connection`
// finds it again by a binary search on its number. A process reset drops every subscription, so that no
// subscriber of one game hears the next.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/ProcessState.h"

class EventBase {
 public:
  virtual ~EventBase() = default;

 protected:
  friend class Connection;
  virtual void Release(std::uint64_t id) = 0;
};

// A handle on one subscription: Release() ends it (once; a released or empty handle does
// nothing). A small movable value that never releases on its own, so it can be kept in any
// container. It must be released, if at all, while its event still exists.
class Connection {
 public:
  Connection() = default;
  Connection(EventBase* event, std::uint64_t id) : _event(event), _id(id) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& o) noexcept : _event(std::exchange(o._event, nullptr)), _id(std::exchange(o._id, 0)) {}
  Connection& operator=(Connection&& o) noexcept {
    _event = std::exchange(o._event, nullptr);
    _id = std::exchange(o._id, 0);
    return *this;
  }

  void Release() {
    if (_event) std::exchange(_event, nullptr)->Release(_id);
    _id = 0;
  }
  bool Connected() const { return _event != nullptr; }

 private:
  EventBase* _event = nullptr;
  std::uint64_t _id = 0;
};

template <class... Args>
class Event : public EventBase {
 public:
  Event() {
    ProcessState::OnReset(this, [this] { Clear(); });
  }
  ~Event() override { ProcessState::Forget(this); }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  template <class T>
  Connection Subscribe(T* subscriber, void (T::*handler)(Args...)) {
    Unfreeze();
    Subscription s = Make(subscriber, handler);
    s.id = ++_lastId;
    _list.push_back(s);
    return Connection(this, s.id);
  }

  // Removes the last subscription equal to (subscriber, handler); nothing when there is none.
  template <class T>
  void Unsubscribe(T* subscriber, void (T::*handler)(Args...)) {
    const Subscription key = Make(subscriber, handler);
    Unfreeze();  // first: the copy renumbers the places
    for (std::size_t i = _list.size(); i-- > 0;) {
      if (!_list[i].SameAs(key)) continue;
      RemoveAt(i);
      return;
    }
  }

  void Raise(Args... args) {
    if (_list.size() == _dead) return;
    // The walked buffer stays as it is until the outermost raise ends: a change meanwhile goes
    // to a copy (see Unfreeze), and the buffer moves intact into _retired.
    const Subscription* s = _list.data();
    const std::size_t n = _list.size();
    ++_raising;
    _frozen = true;
    for (std::size_t i = 0; i < n; ++i)
      if (s[i].thunk) s[i].thunk(s[i].subscriber, s[i].handler.data(), args...);
    if (--_raising == 0) {
      _frozen = false;
      // One walked buffer is kept, emptied, for the next copy: a level build changes the lists
      // of the very events that start it, every time.
      if (!_retired.empty()) {
        _spare = std::move(_retired.back());
        _spare.clear();
      }
      _retired.clear();
      if (_dead * 2 > _list.size()) Compact();
    }
  }

  std::size_t SubscriberCount() const { return _list.size() - _dead; }
  void Clear() {
    Unfreeze();
    _list.clear();
    _dead = 0;
  }

 protected:
  void Release(std::uint64_t id) override {
    Unfreeze();
    auto it = std::lower_bound(_list.begin(), _list.end(), id,
                               [](const Subscription& s, std::uint64_t key) { return s.id < key; });
    if (it != _list.end() && it->id == id && it->thunk) RemoveAt(static_cast<std::size_t>(it - _list.begin()));
  }

 private:
  // Member-function pointers differ in size between compilers; four words hold any of them.
  using HandlerBytes = std::array<unsigned char, 4 * sizeof(void*)>;
  struct Subscription {
    void* subscriber;
    const std::type_info* type;
    HandlerBytes handler;
    void (*thunk)(void*, const unsigned char*, Args...);  // null once removed
    std::uint64_t id;  // rising in subscription order
    bool SameAs(const Subscription& o) const {
      return thunk && subscriber == o.subscriber && *type == *o.type && handler == o.handler;
    }
  };

  // A removed subscription is marked and skipped; the list is compacted (keeping the order) once
  // half of it is removed, so removing many costs no shifting per removal.
  void RemoveAt(std::size_t i) {
    _list[i].thunk = nullptr;
    ++_dead;
    if (_raising == 0 && _dead * 2 > _list.size()) Compact();
  }

  void Compact() {
    _list.erase(std::remove_if(_list.begin(), _list.end(), [](const Subscription& s) { return !s.thunk; }),
                _list.end());
    _dead = 0;
  }

  // Before the list changes while a raise walks it: the raise keeps the old buffer.
  void Unfreeze() {
    if (!_frozen) return;
    std::vector<Subscription> copy = std::move(_spare);
    _spare.clear();
    copy.reserve(_list.size() + 8);
    for (const auto& s : _list)
      if (s.thunk) copy.push_back(s);
    _dead = 0;
    _retired.push_back(std::move(_list));
    _list = std::move(copy);
    _frozen = false;
  }

  template <class T>
  static Subscription Make(T* subscriber, void (T::*handler)(Args...)) {
    using Fn = void (T::*)(Args...);
    static_assert(sizeof(Fn) <= sizeof(HandlerBytes), "member function pointer too large");
    Subscription s{static_cast<void*>(subscriber), &typeid(T), {}, nullptr, 0};
    std::memcpy(s.handler.data(), &handler, sizeof(Fn));
    s.thunk = [](void* obj, const unsigned char* bytes, Args... args) {
      Fn fn;
      std::memcpy(&fn, bytes, sizeof(Fn));
      (static_cast<T*>(obj)->*fn)(args...);
    };
    return s;
  }

  std::vector<Subscription> _list;
  std::size_t _dead = 0;  // removed subscriptions still in _list
  std::vector<std::vector<Subscription>> _retired;  // buffers raises under way still walk
  std::vector<Subscription> _spare;                 // an empty buffer with room, for Unfreeze
  std::uint64_t _lastId = 0;
  int _raising = 0;
  bool _frozen = false;  // a raise under way walks _list's buffer
};
