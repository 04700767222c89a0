// The short-list sort gives std::stable_sort's order: equal keys keep their places.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "platform/InsertionSort.h"

TEST(InsertionSort, GivesTheStableSortsOrderWithManyTies) {
  std::mt19937 random(7);
  for (int size = 0; size <= 40; ++size)
    for (int keys : {1, 3, 100}) {
      // Key and original place: the place tells whether equal keys kept their order.
      std::vector<std::pair<int, int>> items;
      for (int i = 0; i < size; ++i) items.push_back({static_cast<int>(random() % keys), i});
      auto expected = items;
      const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
      std::stable_sort(expected.begin(), expected.end(), byKey);
      StableInsertionSort(items.begin(), items.end(), byKey);
      EXPECT_EQ(items, expected) << size << " items, " << keys << " keys";
    }
}

TEST(InsertionSort, SortsDescendingAndInPartOfAnArray) {
  int values[] = {3, 9, 1, 9, 4, 7};
  StableInsertionSort(values, values + 4, std::greater<int>());
  EXPECT_EQ(std::vector<int>(values, values + 6), (std::vector<int>{9, 9, 3, 1, 4, 7}));
}
