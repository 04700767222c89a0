// The bus: subscription order, snapshot delivery, subscription identity, nested raises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Event.h"
#include "core/EventsManagerExtension.h"

namespace {
// One log for the handlers of all objects here, so the order of calls across different listeners,
// and across nested events, can be compared as a single sequence. SetUp empties it, since it
// outlives each test.
std::vector<std::string> calls;

struct Listener {
  std::string name;
  Event<int>* event = nullptr;
  Listener* victim = nullptr;
  void OnValue(int v) { calls.push_back(name + ":" + std::to_string(v)); }
  void Other(int v) { calls.push_back(name + "-other:" + std::to_string(v)); }
  // Logs first and then drops the victim while the raise is still running. Both event and victim
  // start null and have to be set before the raise.
  void RemoveVictim(int v) {
    calls.push_back(name + ":" + std::to_string(v));
    event->Unsubscribe(victim, &Listener::OnValue);
  }
  void AddVictim(int v) {
    calls.push_back(name + ":" + std::to_string(v));
    event->Subscribe(victim, &Listener::OnValue);
  }
};

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  Event<int> event;
};
}  // namespace

TEST_F(EventTest, DeliversInSubscriptionOrderToEachObject) {
  Listener a{"a"}, b{"b"};
  // The returned Connection is thrown away and the subscription stays, so it takes an explicit
  // Release or Unsubscribe to end one.
  event.Subscribe(&b, &Listener::OnValue);
  event.Subscribe(&a, &Listener::OnValue);
  event.Subscribe(&a, &Listener::Other);
  event.Raise(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:7", "a:7", "a-other:7"}));
}

TEST_F(EventTest, IdentityIsSubscriberAndHandler) {
  Listener a{"a"}, b{"b"};
  event.Subscribe(&a, &Listener::OnValue);
  event.Subscribe(&a, &Listener::OnValue);
  event.Subscribe(&b, &Listener::OnValue);
  event.Unsubscribe(&a, &Listener::Other);  // not subscribed: nothing changes
  event.Unsubscribe(&a, &Listener::OnValue);  // one of the two identical ones goes
  event.Raise(1);
  // Both copies of a stood before b, so this list would be the same whichever of them was removed;
  // the connection test further down tells them apart.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1"}));
}

TEST_F(EventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
  Listener remover{"remover"}, victim{"victim"}, adder{"adder"}, late{"late"};
  remover.event = adder.event = &event;
  remover.victim = &victim;
  adder.victim = &late;
  event.Subscribe(&remover, &Listener::RemoveVictim);
  event.Subscribe(&victim, &Listener::OnValue);
  event.Subscribe(&adder, &Listener::AddVictim);
  event.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"remover:1", "victim:1", "adder:1"}));
  calls.clear();
  event.Raise(2);
  // The first raise left late subscribed once. The adder subscribes it again during this raise,
  // but that copy has to wait for a third one, hence a single late:2; the remover finds no victim
  // left and changes nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"remover:2", "adder:2", "late:2"}));
}

TEST_F(EventTest, RaiseInsideAHandlerCompletesFirst) {
  struct Outer {
    Event<int>* inner;
    void Handle(int) {
      calls.push_back("outer-begin");
      // Runs all of the inner event's handlers before it returns, which puts inner:5 between the
      // two outer entries instead of after them.
      inner->Raise(5);
      calls.push_back("outer-end");
    }
  };
  Event<int> inner;
  Listener l{"inner"};
  inner.Subscribe(&l, &Listener::OnValue);
  Outer o{&inner};
  Event<int> outerEvent;
  outerEvent.Subscribe(&o, &Outer::Handle);
  outerEvent.Raise(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer-begin", "inner:5", "outer-end"}));
}

TEST_F(EventTest, EventsWithoutSubscribersDoNothing) {
  EventsManager::OnLoseLife();
  EventsManager::OnScorePoint();
  EventsManager::OnSendHaptic("Light");
  EventsManager::OnSendSound("Coin");
  EventsManager::OnStorePrefsString(PLAYERDATA::Version, "x");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(EventsManager::LoseLifeEvent.SubscriberCount(), 0u);
}

TEST_F(EventTest, AConnectionReleasesItsOwnSubscriptionOnce) {
  Listener a{"a"}, b{"b"};
  Connection first = event.Subscribe(&a, &Listener::OnValue);
  event.Subscribe(&b, &Listener::OnValue);
  Connection second = event.Subscribe(&a, &Listener::OnValue);
  Connection moved = std::move(first);
  EXPECT_FALSE(first.Connected());
  first.Release();  // empty after the move: nothing
  moved.Release();  // the first of the two identical subscriptions, not the last
  moved.Release();
  event.Raise(1);
  // The subscriptions stood as a, b, a. Releasing the first leaves b, a; releasing the last would
  // have given a:1 before b:1.
  EXPECT_EQ(calls, (std::vector<std::string>{"b:1", "a:1"}));
  second.Release();
  EXPECT_EQ(event.SubscriberCount(), 1u);
}

// Many releases during one raise, some of subscriptions the raise has still to reach: the raise
// delivers to all it began with, the next to the rest, in order.
TEST_F(EventTest, ReleasesDuringARaiseKeepTheRaiseAndTheOrder) {
  struct Dropper {
    std::vector<Connection>* connections;
    void Drop(int) {
      calls.push_back("drop");
      for (std::size_t i = 0; i < connections->size(); i += 2) (*connections)[i].Release();
    }
  };
  std::vector<Listener> listeners;
  // All listeners are in place before the first address is taken below; a vector that grew
  // afterwards would move them and leave the event calling dead pointers.
  for (int i = 0; i < 6; ++i) listeners.push_back(Listener{std::to_string(i)});
  std::vector<Connection> connections;
  Dropper dropper{&connections};
  event.Subscribe(&dropper, &Dropper::Drop);
  for (auto& l : listeners) connections.push_back(event.Subscribe(&l, &Listener::OnValue));
  event.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"drop", "0:1", "1:1", "2:1", "3:1", "4:1", "5:1"}));
  calls.clear();
  event.Raise(2);
  // Indexes 0, 2 and 4 were released in the first raise. Drop releases them again here, which does
  // nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"drop", "1:2", "3:2", "5:2"}));
}
