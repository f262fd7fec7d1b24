// MenuLinks — the outbound links of the front-end pages, read from the settings file.
//
//   links.moreGames   the store's search for the maker's games
//   links.privacy     the privacy-policy page
// Defaults are neutral pages, so a build without a config opens nothing surprising.
#pragma once

#include <string>

namespace frontend {

std::string MoreGamesLink();
std::string PrivacyLink();

}  // namespace frontend
