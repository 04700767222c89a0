// The lose screen's texts.
#include "ui/LoseAdvice.h"

// Builds the lose screen's texts from the numbers passed in, keeping no state between calls.
std::string ShortfallText(int crowd, int enemies) {
  const int missing = enemies - crowd;
  // A crowd equal to or above the enemy count has no shortfall to quote, so the text goes without
  // numbers.
  if (missing <= 0) return "The enemies outnumbered you";
  return "Your crowd was " + std::to_string(missing) + " short (" + std::to_string(crowd) + " against " +
         std::to_string(enemies) + ")";
}

std::string LoseTip(const std::vector<TubeOutcome>& tubes) {
  const TubeOutcome* strongestLeft = nullptr;
  const TubeOutcome* weakestSorted = nullptr;
  for (const TubeOutcome& t : tubes) {
    // The strict comparisons keep the first tube on a tie.
    if (t.sorted && (!weakestSorted || t.yield < weakestSorted->yield)) weakestSorted = &t;
    if (!t.sorted && (!strongestLeft || t.yield > strongestLeft->yield)) strongestLeft = &t;
  }
  // With 30 left unsorted and 10 sorted, the tip names both; equal yields, or either kind absent,
  // give the general tip.
  if (strongestLeft && weakestSorted && strongestLeft->yield > weakestSorted->yield)
    return "Tip: the " + strongestLeft->modifier + " tube sends " + std::to_string(strongestLeft->yield) +
           ", the " + weakestSorted->modifier + " you filled sent " + std::to_string(weakestSorted->yield);
  return "Tip: fill the tubes that send the most";
}
