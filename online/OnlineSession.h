// OnlineSession — the account service of this run of the game, made from the settings on first use.
//
//   if (auto* auth = online::OnlineSession::Auth()) auth->SignInWithEmailAndPassword(...);
//   online::OnlineSession::Configured()   // false: the pages say no online service is configured
//
// Auth() is nothing until "online.apiKey" is set; then every online feature works against the
// configured project (or the emulator of "online.emulatorHost"). Tests put their own in with
// Install().
#pragma once

#include <memory>

#include "engine/core/ClassState.h"
#include "platform/firebase/FirebaseAuth.h"

namespace online {

class OnlineSession {
  public:
    static platform::firebase::FirebaseAuth* Auth();
    static bool Configured() { return Auth() != nullptr; }
    static void Install(std::unique_ptr<platform::firebase::FirebaseAuth> auth);

    static inline std::unique_ptr<platform::firebase::FirebaseAuth> auth_;
    static inline bool looked_ = false;
    static void ResetClassState() {
        auth_.reset();
        looked_ = false;
    }
    LR_CLASS_STATE(OnlineSession);
};

}  // namespace online
