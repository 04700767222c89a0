// A listener's subscriptions end together: on disable, on destruction, and when the listener is
// destroyed by a handler of the very event it listens to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ConnectionList.h"
#include "platform/scene/Scene.h"

namespace {
std::vector<std::string> heard;

Event<int> ping;
Event<> other;

struct Listener : Component {
  std::string tag;
  Listener* victim = nullptr;  // destroyed by this one's handler
  void OnEnable() override { RegisterToEvents(); }
  void OnDisable() override { UnregisterFromEvents(); }
  void RegisterToEvents() {
    _subscriptions.Listen(ping, this, &Listener::Ping);
    _subscriptions.Listen(other, this, &Listener::Other);
  }
  void UnregisterFromEvents() { _subscriptions.ReleaseAll(); }
  void Ping(int value) {
    heard.push_back(tag + ":" + std::to_string(value));
    if (victim) GetScene().Destroy(std::exchange(victim, nullptr)->gameObject);
  }
  void Other() { heard.push_back(tag + ":other"); }
  // Overloads: the list picks the one the event's arguments fit.
  void Both() {}
  void Both(int) {}
  ConnectionList _subscriptions;
};

class ConnectionListTest : public ::testing::Test {
 protected:
  void SetUp() override { heard.clear(); }
  Listener* Add(const std::string& tag) {
    auto* l = scene.CreateObject(tag)->AddComponent<Listener>();
    l->tag = tag;
    return l;
  }
  Scene scene;
};
}  // namespace

TEST_F(ConnectionListTest, AListenerDestroyedMidRaiseByAHandlerOfThatEventIsNotCalledAfterwards) {
  Listener* killer = Add("killer");
  Listener* victim = Add("victim");
  Add("after");
  killer->victim = victim;
  scene.Start();
  ASSERT_EQ(ping.SubscriberCount(), 3u);

  ping.Raise(1);
  // The raise under way delivers to everyone it began with (the memory is still there).
  EXPECT_EQ(heard, (std::vector<std::string>{"killer:1", "victim:1", "after:1"}));
  // Its destruction took it off every event at once, not only the one being raised.
  EXPECT_EQ(ping.SubscriberCount(), 2u);
  EXPECT_EQ(other.SubscriberCount(), 2u);

  scene.Tick(1.0f / 60.0f);  // frees the victim's memory
  heard.clear();
  ping.Raise(2);
  other.Raise();
  EXPECT_EQ(heard, (std::vector<std::string>{"killer:2", "after:2", "killer:other", "after:other"}));
}

TEST_F(ConnectionListTest, DisablingReleasesAllAndEnablingSubscribesOnceAgain) {
  Listener* l = Add("l");
  scene.Start();
  l->SetEnabled(false);
  EXPECT_EQ(ping.SubscriberCount(), 0u);
  EXPECT_EQ(other.SubscriberCount(), 0u);
  l->SetEnabled(true);
  l->SetEnabled(false);
  l->SetEnabled(true);
  ping.Raise(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"l:3"}));
  EXPECT_EQ(l->_subscriptions.Count(), 2u);
}

TEST_F(ConnectionListTest, TheListsEndReleasesWhatItStillHolds) {
  struct Holder {
    void Ping(int) { heard.push_back("holder"); }
  } holder;
  {
    ConnectionList list;
    list.Listen(ping, &holder, &Holder::Ping);
    list.Listen(ping, &holder, &Holder::Ping);
    ASSERT_EQ(ping.SubscriberCount(), 2u);
  }
  EXPECT_EQ(ping.SubscriberCount(), 0u);
  ping.Raise(4);
  EXPECT_TRUE(heard.empty());

  Listener* l = Add("l");
  ConnectionList overloads;
  overloads.Listen(ping, l, &Listener::Both);
  overloads.Listen(other, l, &Listener::Both);
  EXPECT_EQ(overloads.Count(), 2u);
}
