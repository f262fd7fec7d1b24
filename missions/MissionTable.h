// MissionTable — the rules of the mission table: the three comma-separated lists, their kinds and
// the stars a finished mission earns.
//
// Mission n is entry n - 1 of each list: its item kind, its count and (for the word kind) its word.
//
//   ParseIntList("1,2,3", out)    out = {1, 2, 3, 0, 0}: as long as the text has characters,
//                                 the surplus stays 0; false (out untouched) on a non-integer
//                                 element
//   SplitWords(" RUN , GO")       {"RUN", "GO"}: trimmed, kept in place (empty entries stay);
//                                 a blank text has no entries
//   KindName(k)                   the display name of kind k ("Trophies", " Balls", ...)
//   KindItem(k)                   the tag of kind k's pickup, which is also the name of its
//                                 `powerUps` object: 1 "Ball", 2 "Fruit", 3 "Umbrella", 4 "Dice",
//                                 5 "alpha" (letters), 6 "Trophy", 7 "Hat" (caps), 8 "Star",
//                                 9 "Coin", 10 "Mysterybox" (gift boxes), 11 "Key"
//   StarsFor(collected, offered)  3 when every offered item was collected (also when none was
//                                 offered yet), else 2
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace missions {

inline constexpr int kWordKind = 5;
inline constexpr int kKindCount = 12;

bool ParseIntList(std::string_view text, std::vector<int>& out);
std::vector<std::string> SplitWords(std::string_view text);
const char* KindName(int kind);
const char* KindItem(int kind);
int StarsFor(int collected, int offered);
// Element i of a list, or `fallback` past its end.
int EntryOr(const std::vector<int>& list, int index, int fallback = 0);

}  // namespace missions
