// ResultPost — what the result page sends after a run: the signed-in player's record with the name,
// e-mail, best distance and picture of the local profile, under the player's account id. Nothing
// is sent for a player who is not signed in (or without a configured online service).
//
//   online::PostBestDistance(bestDistance);
#pragma once

#include <functional>

namespace online {

// True when a write was sent; `done` runs when the database answered.
bool PostBestDistance(int bestDistance, std::function<void()> done = nullptr);

}  // namespace online
