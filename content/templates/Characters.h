#pragma once

#include <array>

// The playable characters: id 0 is the default one every player owns, id
// k >= 1 the k-th of the play scene's character templates. They differ only
// in looks; all run on the same feel, so every level plays the same with
// each of them. Prices are in gems (a new player has 10, the gem machine
// gives up to 5 every 5 hours, a rewarded video 10, a life refill costs 1):
// the cheapest is in reach right after the menu tutorial's first five and
// still leaves gems to play on, which an empty purse would not allow.
struct CharacterInfo {
  int id;
  const char* name;
  const char* path;  // object template
  const char* art;   // sprite folder
  int cost;
};

inline constexpr std::array<CharacterInfo, 4> kCharacters = {{
    {0, "Quill", "Player/Default", "player/default", 0},
    {1, "Bluebill", "Player/Bird", "player/c1", 12},
    {2, "Plum", "Player/Cat", "player/c2", 25},
    {3, "Prince Ribbit", "Player/Frog", "player/c3", 40},
}};
