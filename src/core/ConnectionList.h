// The subscriptions of one listening component, kept together so that they end together:
// `ReleaseAll` (the component's `UnregisterFromEvents`) ends every one, and so does the list's
// destruction, so a listener cannot leave a subscription behind by forgetting a line.
#pragma once
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "platform/FreeBlocks.h"

class ConnectionList {
 public:
  ConnectionList() = default;
  ~ConnectionList() { ReleaseAll(); }
  ConnectionList(const ConnectionList&) = delete;
  ConnectionList& operator=(const ConnectionList&) = delete;

  // Subscribes the handler of subscriber to event and keeps the subscription for ReleaseAll.
  // The handler's argument types are taken from the event, so an overloaded handler name picks
  // the overload that fits.
  template <class T, class... Args>
  void Listen(Event<Args...>& event, T* subscriber, void (T::*handler)(std::type_identity_t<Args>...)) {
    // Room for a listener's usual handful at once, instead of growing one by one.
    if (_connections.capacity() == 0) _connections.reserve(8);
    _connections.push_back(event.Subscribe(subscriber, handler));
  }

  // Ends every subscription kept; the list's room stays, so enabling again allocates nothing.
  void ReleaseAll() {
    for (auto& connection : _connections) connection.Release();
    _connections.clear();
  }

  std::size_t Count() const { return _connections.size(); }

 private:
  std::vector<Connection, FreeBlocks::Allocator<Connection>> _connections;
};
