// The 19 praise words, built on first use.
#include "ui/LevelCompleteWords.h"

#include "platform/Random.h"

// Both lists are function-local statics, built on the first call and handed out by reference, so
// later calls copy nothing. GetRandomWord draws from the praise list alone.
const std::vector<std::string>& LevelCompleteWords::levelCompleteWords() {
  static const std::vector<std::string> words = {
      "AMAZING!",    "AWESOME!", "BELLISIMO!", "COOL!",   "EXCELLENT!", "GLORIOUS!",  "INCREDIBLE!",
      "MAGIC!",      "MARVELOUS!", "NICE!",    "OUTSTANDING!", "PERFECT!", "REMARKABLE!", "SUPER!",
      "SUPERB!",     "TERRIFIC!", "WONDERFUL!", "WOW!",   "YEAH!"};
  return words;
}

const std::vector<std::string>& LevelCompleteWords::levelFailedWords() {
  static const std::vector<std::string> words;
  return words;
}

std::string LevelCompleteWords::GetRandomWord() {
  const auto& words = levelCompleteWords();
  // The index relies on Range leaving out its upper bound: with 19 words it must stay within 0 to
  // 18.
  return words[static_cast<std::size_t>(Random::Range(0, static_cast<int>(words.size())))];
}
