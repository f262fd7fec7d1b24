/*
 * Builds two boxes on a page canvas, one at the left edge for the player's account and one at the
 * right edge for the weekly prize. Each box holds two alternatives, a signed-in board and a
 * sign-in button, and gives both to a script on the box itself. The code here creates nodes and
 * wires pointers and click handlers; which alternative shows afterwards is left to those scripts.
 * The account and sign-in buttons share one handler, which looks up the account controller when
 * clicked.
 */
#include "scenes/online/ProfileWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "online/auth/AuthController.h"
#include "online/avatar/LoadUrlImage.h"
#include "online/avatar/UploadAvatar.h"
#include "online/dailyreward/DailyReward.h"
#include "online/widgets/dummyscript.h"
#include "online/widgets/profileData.h"
#include "online/widgets/timerScript.h"
#include "scenes/online/OnlineWidgets.h"

namespace scenes::online {
namespace {

using engine::GameObject;
using frontend::kBlue;
using frontend::kGold;
using frontend::kGreen;
using frontend::UiButton;
using frontend::UiText;

// The controller is looked up at each click and not captured, so a button built before the
// controller still works once it exists, and a click without one does nothing.
void OpenAccountPage() {
    if (AuthController::instance) AuthController::instance->OpenPage();
}

void ProfilePanel(GameObject* canvas) {
    GameObject* panel =
        UiNode(canvas, "ProfilePanel", {.anchor = {0, 0.5f}, .pos = {16, -20}, .size = {390, 130}});
    // The script sits on the panel, the parent of both the board and the sign-in button, so hiding
    // either of them leaves the script's own object active.
    auto* data = panel->AddComponent<profileData>();
    // The board stands behind the signed-in details only: signed out, the sign-in button stands
    // alone, as the weekly prize's does on the other side.
    GameObject* signedIn = UiNode(panel, "ProfileSignedIn", {.size = {390, 130}});
    frontend::RoundCorners(signedIn->AddComponent<engine::Image>());
    signedIn->GetComponent<engine::Image>()->setColor(kBoard);
    auto* picture = UiPicture(signedIn, "ProfileAvatar",
                              {.anchor = {0, 0.5f}, .pos = {10, 0}, .size = {100, 100}});
    // The text rows stack down from the top edge: 32 high from -6, then 24 from -38, then 24 from
    // -62. Moving one means moving those below it.
    auto* name = UiText(signedIn, "ProfileName", "",
                        {.anchor = {0, 1}, .pos = {120, -6}, .size = {260, 32}}, 26);
    name->alignment = engine::TextAnchor::MiddleLeft;
    data->email = UiText(signedIn, "ProfileEmail", "",
                         {.anchor = {0, 1}, .pos = {120, -38}, .size = {260, 24}}, 16);
    data->email->alignment = engine::TextAnchor::MiddleLeft;
    data->candies = UiText(signedIn, "ProfileCoins", "0",
                           {.anchor = {0, 1}, .pos = {120, -62}, .size = {140, 24}}, 20, kGold);
    data->username = name;
    auto* account = UiButton(signedIn, "ProfileAccount", "Account",
                             {.anchor = {0, 0}, .pos = {120, 8}, .size = {125, 38}}, kBlue, 30);
    account->onClick.AddListener(OpenAccountPage);
    auto* change = UiButton(signedIn, "ProfilePicture", "Picture",
                            {.anchor = {0, 0}, .pos = {255, 8}, .size = {125, 38}}, kBlue, 31);
    data->other1 = signedIn;
    auto* login = UiButton(panel, "ProfileSignIn", "Sign In", {.size = {300, 70}}, kGreen, 30);
    login->onClick.AddListener(OpenAccountPage);
    data->LoginButton = &login->gameObject();

    // The label follows the record's name; the picture is the kept or the remote one.
    auto* label = name->gameObject().AddComponent<dummyscript>();
    label->name = name;
    auto* shown = panel->AddComponent<LoadUrlImage>();
    // Both loader fields, and the uploader's below, point at the one picture on the board.
    shown->mainAvatar = picture;
    shown->profileAvatar = picture;
    auto* upload = panel->AddComponent<UploadAvatar>();
    upload->mainAvatar = picture;
    // The field hangs on the canvas and not on the 390-wide panel, so its place and its 600 width
    // are measured there.
    upload->pathField = UiInput(canvas, "PicturePath", "Path of a PNG picture, then Return",
                                {.anchor = {0, 0.5f}, .pos = {16, -110}, .size = {600, 50}});
    change->onClick.AddListener([ref = engine::Ref<UploadAvatar>(upload)] {
        if (ref) ref->SavePic();
    });
}

void TimerPanel(GameObject* canvas) {
    GameObject* panel =
        UiNode(canvas, "TimerPanel", {.anchor = {1, 0.5f}, .pos = {-16, -20}, .size = {390, 130}});
    auto* timer = panel->AddComponent<timerScript>();
    GameObject* shown = UiNode(panel, "WeeklyTimer", {.size = {390, 130}});
    frontend::RoundCorners(shown->AddComponent<engine::Image>());
    shown->GetComponent<engine::Image>()->setColor(kBoard);
    UiText(shown, "WeeklyTitle", "Weekly prize in",
           {.anchor = {0.5f, 1}, .pos = {0, -4}, .size = {370, 30}}, 22, kGold);
    // No button opens the daily reward from here: the popup pays on every opening, so it opens
    // only as the launch popup, once an app run.
    auto* countdown = UiNode(shown, "Countdown", {.pos = {0, -14}, .size = {380, 36}});
    // The countdown is a child of the board, so it goes inactive with the board when the sign-in
    // button stands in for it.
    auto* reward = countdown->AddComponent<DailyReward>();
    reward->TimeLeft = UiText(countdown, "TimeLeft", "...", {.size = {380, 36}}, 24);
    auto* login = UiButton(panel, "TimerSignIn", "Sign in for the weekly prize",
                           {.size = {370, 70}}, kBlue, 33);
    login->onClick.AddListener(OpenAccountPage);
    timer->Timer = shown;
    timer->Loginbutton = &login->gameObject();
}

}  // namespace

void AddProfileWidgets(GameObject* canvas) {
    ProfilePanel(canvas);
    TimerPanel(canvas);
}

}  // namespace scenes::online
