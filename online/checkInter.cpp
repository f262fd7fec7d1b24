/*
 * Reads the reachability once per frame and gives both account buttons that same result, skipping
 * one that is unset.
 */
#include "online/checkInter.h"

#include "engine/ui/Button.h"
#include "platform/Application.h"

void checkInter::Update() {
    const bool reachable = platform::Application::internetReachability() !=
                           platform::NetworkReachability::NotReachable;
    if (signup) signup->interactable = reachable;
    if (signin) signin->interactable = reachable;
}
