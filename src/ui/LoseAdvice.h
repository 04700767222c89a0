// What the lose screen tells the player: by how many the crowd fell short, and one tip from the
// tubes the player sorted and those left aside.
#pragma once
#include <string>
#include <vector>

struct TubeOutcome {
  std::string modifier;  // as the sign shows it
  int yield = 0;         // meeples sorting the tube sends
  bool sorted = false;
};

// "Your crowd was 4 short (12 against 16)"; a tie wins the clash, so the gap is what was missing.
std::string ShortfallText(int crowd, int enemies);
// The swap that would have brought the most: the strongest tube left unsorted against the
// weakest one sorted; a general hint when no swap helps.
std::string LoseTip(const std::vector<TubeOutcome>& tubes);
