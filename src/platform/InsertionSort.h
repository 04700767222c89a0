// A stable sort for short lists (a level's meeples, the solver's tubes and choices of tubes): the
// order std::stable_sort gives, and as quick as std::sort on a few dozen items, without the merge
// and partition code those ship in the page once for every list type sorted.
#pragma once
#include <utility>

template <typename Iterator, typename Less>
void StableInsertionSort(Iterator first, Iterator last, Less less) {
  if (first == last) return;
  for (Iterator i = first + 1; i != last; ++i) {
    auto value = std::move(*i);
    Iterator j = i;
    // Only past strictly greater elements: equal ones keep their order.
    for (; j != first && less(value, *(j - 1)); --j) *j = std::move(*(j - 1));
    *j = std::move(value);
  }
}
