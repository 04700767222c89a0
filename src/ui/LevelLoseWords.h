// A second word list, the same 19 words; no screen reads it.
#pragma once
#include <string>
#include <vector>

class LevelLoseWords {
 public:
  LevelLoseWords() = delete;

  static const std::vector<std::string>& levelloseWords();
  static const std::vector<std::string>& levelFailedWords();  // empty
};
