#include "run/HelpController.h"

#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"

void HelpController::Awake() {
    mee = this;
    if (!platform::PlayerPrefs::HasKey(GameEnums::canShowHelp))
        PrefsX::SetBool(GameEnums::canShowHelp, true);
    isHelpOn = PrefsX::GetBool(GameEnums::canShowHelp);
}

void HelpController::OnDestroy() {
    if (mee.get() == this) mee.reset();
}
