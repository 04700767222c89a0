// The kinds of collectible pickups; no operation uses them yet.
#pragma once

class CollectibleType {
 public:
  enum Collectible { COIN = 0, KEY = 1 };
};
