/*
 * Keeps a small table of function pointers that the upper side fills and the online pages call
 * through. Each call checks its pointer first, so an empty entry is harmless.
 */
#include "online/OnlineLinks.h"

namespace online {
namespace {

struct Links {
    OnlineCall launchPopupOpened = nullptr;
    OnlineQuery menuAdvertOpen = nullptr;
    RewardedVideoCall rewardedVideo = nullptr;
};

// Filled during static initialisation, before any page exists; never changed afterwards.
Links& links() {
    // Being local to the function, the table is built on first use, so registrations from other
    // files' static initialisers work in any order.
    static Links l;
    return l;
}

}  // namespace

void LaunchPopupOpened() {
    if (links().launchPopupOpened) links().launchPopupOpened();
}

bool MenuAdvertOpen() {
    return links().menuAdvertOpen && links().menuAdvertOpen();
}

void ShowRewardedVideo(OnlineCall done) {
    // With nothing registered, `done` is dropped and never runs.
    if (links().rewardedVideo) links().rewardedVideo(done);
}

bool ProvideSessionCalls(OnlineCall launchPopupOpened, OnlineQuery menuAdvertOpen) {
    links().launchPopupOpened = launchPopupOpened;
    links().menuAdvertOpen = menuAdvertOpen;
    return true;
}

bool ProvideRewardedVideo(RewardedVideoCall call) {
    links().rewardedVideo = call;
    return true;
}

}  // namespace online
