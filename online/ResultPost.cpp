/*
 * Sends the saved profile with the given distance as the signed-in account's record.
 */
#include "online/ResultPost.h"

#include "online/DatabaseHandler.h"
#include "online/OnlineSession.h"
#include "progress/SaveData.h"

namespace online {

bool PostBestDistance(int bestDistance, std::function<void()> done) {
    const SaveData& profile = SaveData::Instance();
    auto* auth = OnlineSession::Auth();
    // Both the saved login flag and a live account are required.
    if (!profile.logedin || !auth || !auth->CurrentUser()) return false;
    DatabaseHandler::PostUser(User(profile.username, profile.email, bestDistance, profile.dpUrl),
                              auth->CurrentUser()->UserId, std::move(done));
    // True means the post was handed over, not that it arrived; `done` reports success.
    return true;
}

}  // namespace online
