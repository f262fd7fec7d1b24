/*
 * Requests a save on a press and toasts the outcome. Only a successful result sets saved_, after
 * which further presses repeat the stored message_ without saving again.
 */
#include "missions/SaveReplayButton.h"

#include "missions/ReplaySaving.h"
#include "missions/levelFail.h"
#include "promo/ToastOverlay.h"

namespace missions {

void SaveReplayButton::OnMouseDown() {
    if (!saved_) {
        const ReplaySaved result = ReplaySaving::Save(levelFail::endedRun.distance);
        saved_ = result.ok;
        message_ =
            result.ok ? "Replay saved: " + result.where : "Replay not saved: " + result.error;
    }
    promo::ToastOverlay::Show(message_);
}

}  // namespace missions
