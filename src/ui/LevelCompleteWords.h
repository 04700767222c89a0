// The praise words of the win screen; GetRandomWord picks one, each with equal chance.
#pragma once
#include <string>
#include <vector>

class LevelCompleteWords {
 public:
  LevelCompleteWords() = delete;

  static const std::vector<std::string>& levelCompleteWords();
  static const std::vector<std::string>& levelFailedWords();  // empty
  static std::string GetRandomWord();
};
