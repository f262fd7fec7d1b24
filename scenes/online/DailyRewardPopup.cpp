/*
 * Builds the daily reward popup under a given parent: one script, a shade and three designs that
 * differ only in colour and title. Every design has its own claim and video button, but all of
 * them lead to the same two methods of the script. The script receives the designs and buttons in
 * two lists whose order ties them together.
 */
#include "scenes/online/DailyRewardPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/interaction/FocusTrap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/dailyreward/Dailyrewardscript.h"
#include "scenes/online/OnlineWidgets.h"

namespace scenes::online {

// All three designs are left active here, as is the popup itself; picking the one to show is up to
// whoever uses the lists. The amounts 1000 and 2000 appear only as label text, so changing them
// here doesn't change what is paid.
engine::GameObject* BuildDailyRewardPopup(engine::GameObject* parent) {
    using engine::Color;
    using engine::GameObject;
    GameObject* canvas = GameObject::Create("DailyRewardPopup");
    canvas->transform().SetParent(&parent->transform(), false);
    canvas->AddComponent<engine::RectTransform>()->Stretch();
    canvas->AddComponent<engine::FocusTrap>();  // keys and the pad stay inside while it shows
    auto* popup = canvas->AddComponent<Dailyrewardscript>();
    frontend::UiPanel(canvas, "DailyRewardShade", {.size = {4000, 4000}},
                      Color(0.02f, 0.03f, 0.07f, 0.75f))
        ->raycastTarget = true;
    const Color faces[] = {Color(0.16f, 0.30f, 0.55f, 0.98f), Color(0.45f, 0.20f, 0.50f, 0.98f),
                           Color(0.15f, 0.42f, 0.30f, 0.98f)};
    const char* titles[] = {"Daily Reward", "Your Daily Coins", "Welcome Back!"};
    // The click handlers capture this Ref instead of the raw pointer and test it on each click, so
    // an empty reference makes the click do nothing.
    const auto ref = engine::Ref<Dailyrewardscript>(popup);
    // The bound must match the lengths of faces and titles, since both are indexed by i.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        engine::Image* design =
            frontend::UiPanel(canvas, "Design" + n, {.size = {720, 440}}, faces[i]);
        design->raycastTarget = true;
        GameObject* d = &design->gameObject();
        frontend::UiText(d, "DesignTitle" + n, titles[i],
                         {.anchor = {0.5f, 1}, .pos = {0, -24}, .size = {660, 60}}, 44,
                         frontend::kGold);
        frontend::UiText(d, "DesignText" + n, "Claim 1000 coins, or watch a video for 2000!",
                         {.pos = {0, 40}, .size = {660, 90}}, 28);
        auto* claim =
            frontend::UiButton(d, "Claim" + n, "Claim 1000",
                               {.pos = {-170, -130}, .size = {280, 80}}, frontend::kGreen, 1);
        claim->onClick.AddListener([ref] {
            if (ref) ref->ClaimRewardbuttonfunction();
        });
        auto* video =
            frontend::UiButton(d, "Video" + n, "Video: 2000",
                               {.pos = {170, -130}, .size = {280, 80}}, frontend::kOrange, 2);
        video->onClick.AddListener([ref] {
            if (ref) ref->Watchvideorewardbuttonfunction();
        });
        // Design i goes to index i, its claim button to 2i and its video button to 2i + 1. For the
        // third design, i = 2, that gives buttons 4 and 5. Adding another button to the list would
        // shift this pairing.
        popup->Rewardpopuptypes.emplace_back(d);
        popup->Allclaimsbuttons.emplace_back(&claim->gameObject());
        popup->Allclaimsbuttons.emplace_back(&video->gameObject());
    }
    return canvas;
}

}  // namespace scenes::online
