// The lose word list, built on first use from the praise words.
#include "ui/LevelLoseWords.h"

#include "ui/LevelCompleteWords.h"

const std::vector<std::string>& LevelLoseWords::levelloseWords() {
  static const std::vector<std::string> words = LevelCompleteWords::levelCompleteWords();
  return words;
}

const std::vector<std::string>& LevelLoseWords::levelFailedWords() {
  static const std::vector<std::string> words;
  return words;
}
