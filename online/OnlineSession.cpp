/*
 * Creates the account service lazily and remembers the outcome in `looked_`, even when there is
 * none.
 */
#include "online/OnlineSession.h"

#include "platform/Application.h"

namespace online {

platform::firebase::FirebaseAuth* OnlineSession::Auth() {
    if (!looked_) {
        looked_ = true;
        auto endpoints =
            platform::firebase::AuthEndpoints::FromSettings(platform::Application::settings());
        if (endpoints.configured())
            auth_ = std::make_unique<platform::firebase::FirebaseAuth>(std::move(endpoints));
    }
    return auth_.get();
}

void OnlineSession::Install(std::unique_ptr<platform::firebase::FirebaseAuth> auth) {
    auth_ = std::move(auth);
    // Marks the lookup as done, so Auth() does not replace the installed service, even a null one,
    // with one from the settings.
    looked_ = true;
}

}  // namespace online
