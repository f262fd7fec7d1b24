/*
 * Builds the account controller's object and the canvas of panels it drives. Each panel function
 * creates its widgets, stores the ones the controller needs in the controller's fields and binds
 * the buttons to controller methods, so after building, control runs from a click into
 * AuthController and back out through those fields. Sign-in, sign-up and signed-in share one
 * profile node, while settings hangs from the canvas itself. Of these four panels only sign-in is
 * left active, and the canvas is hidden as the last step.
 */
#include "scenes/online/AccountPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "online/auth/AuthController.h"
#include "online/checkInter.h"
#include "scenes/online/OnlineWidgets.h"
#include "scenes/online/detail/AccountPanels.h"

namespace scenes::online {
namespace {

using engine::ContentType;
using engine::GameObject;
using frontend::kBlue;
using frontend::kGreen;
using frontend::kOrange;
using frontend::kRed;
using frontend::UiButton;
using frontend::UiText;

// Fills two owners: the controller gets the inputs, the toggle and the panel, and the gate gets
// the two main buttons. Unlike the other panels here it isn't deactivated, so it is the one
// standing ready when the canvas is first shown.
void SignInPanel(GameObject* page, AuthController* c, checkInter* gate) {
    GameObject* p = UiBoard(page, "PanelSignIn", "Sign In", {760, 560});
    c->txtSignInEmail = UiInput(p, "SignInEmail", "E-mail", {.pos = {0, 140}, .size = {600, 60}},
                                ContentType::EmailAddress, 1);
    c->ipfSignInPwd = UiInput(p, "SignInPassword", "Password", {.pos = {0, 60}, .size = {600, 60}},
                              ContentType::Password, 2);
    c->toggleRememberMe =
        UiToggle(p, "RememberMe", "Remember me", {.pos = {-150, -10}, .size = {300, 50}}, 3);
    // The paired buttons sit at x -170 and 170 and are 320 wide, so their inner edges fall at -10
    // and 10, a gap of 20. A wider button needs both positions moved.
    gate->signin = Action(p, "SignInButton", "Sign In", {.pos = {-170, -100}, .size = {320, 64}},
                          kGreen, c, &AuthController::SignIn_Click, 4);
    gate->signup =
        Action(p, "GotoSignUp", "Create Account", {.pos = {170, -100}, .size = {320, 64}}, kBlue, c,
               &AuthController::GotoSignUp, 5);
    Action(p, "ForgotPassword", "Forgot Password", {.pos = {-170, -200}, .size = {320, 60}},
           kOrange, c, &AuthController::ForgotPassword_Click, 6);
    Action(p, "PhoneSignIn", "Phone Sign In", {.pos = {170, -200}, .size = {320, 60}}, kOrange, c,
           &AuthController::PhoneSignIn_Click, 7);
    c->PanelSignIn = p;
}

// Focus numbers start again at 1 on each panel, which works as long as sign-up and sign-in aren't
// shown together.
void SignUpPanel(GameObject* page, AuthController* c) {
    GameObject* p = UiBoard(page, "PanelSignUp", "Create Account", {760, 560});
    c->txtSignUpEmail = UiInput(p, "SignUpEmail", "E-mail", {.pos = {0, 150}, .size = {600, 60}},
                                ContentType::EmailAddress, 1);
    c->txtSignUpUsername = UiInput(p, "SignUpUsername", "Player name",
                                   {.pos = {0, 70}, .size = {600, 60}}, ContentType::Standard, 2);
    c->ipfSignUpPwd = UiInput(p, "SignUpPassword", "Password (8 characters or more)",
                              {.pos = {0, -10}, .size = {600, 60}}, ContentType::Password, 3);
    // This is the text label UiInput made inside the password field, not the field itself, so it
    // can be taken only after the input has been built.
    c->password = c->ipfSignUpPwd->textComponent;
    c->SignupButton = Action(p, "SignUpButton", "Sign Up", {.pos = {-160, -120}, .size = {280, 70}},
                             kGreen, c, &AuthController::SignUp_Click, 4);
    Action(p, "BackToSignIn", "Back", {.pos = {160, -120}, .size = {280, 70}}, kBlue, c,
           &AuthController::GotoSignIn, 5);
    p->SetActive(false);
    c->PanelSignUp = p;
}

// The name, e-mail and id texts start empty or with filler; the controller holds them so that it
// can write the account's data in later.
void SignedPanel(GameObject* page, AuthController* c) {
    GameObject* p = UiBoard(page, "PanelSigned", "Your Account", {760, 560});
    c->Avata = UiPicture(p, "Avata", {.pos = {-230, 80}, .size = {200, 200}});
    c->txtSignedUsername =
        UiText(p, "SignedUsername", "User Name", {.pos = {110, 150}, .size = {420, 50}}, 34);
    c->usernamenew = UiText(p, "usernamenew", "", {.pos = {110, 90}, .size = {420, 40}}, 26);
    c->Emailofusernew = UiText(p, "Emailofusernew", "", {.pos = {110, 40}, .size = {420, 40}}, 26);
    c->useridnew = UiText(p, "useridnew", "", {.pos = {110, -10}, .size = {420, 40}}, 20);
    Action(p, "SettingsButton", "Settings", {.pos = {0, -180}, .size = {280, 70}}, kBlue, c,
           &AuthController::Setting_Click, 1);
    p->SetActive(false);
    c->PanelSigned = p;
}

// Setting_Click is bound both to the Settings button of the signed-in panel and to Back here, so
// that one handler has to serve opening and closing alike.
void SettingsPanel(GameObject* page, AuthController* c) {
    GameObject* p = UiBoard(page, "PanelSettings", "Settings", {760, 560});
    c->grbLogout = &UiText(p, "LogoutNote", "Signed in on this computer",
                           {.pos = {0, 120}, .size = {600, 50}}, 28)
                        ->gameObject();
    // The field holds a GameObject rather than the button, so the whole control can be switched on
    // or off.
    c->btnLogout = &Action(p, "LogoutButton", "Sign Out", {.pos = {0, 30}, .size = {320, 70}}, kRed,
                           c, &AuthController::Logout_Click, 1)
                        ->gameObject();
    c->BtnChangePassword =
        &Action(p, "ChangePasswordButton", "Change Password", {.pos = {0, -60}, .size = {320, 70}},
                kOrange, c, &AuthController::ChangePassword_Click, 2)
             ->gameObject();
    Action(p, "SettingsBack", "Back", {.pos = {0, -170}, .size = {280, 70}}, kBlue, c,
           &AuthController::Setting_Click, 3);
    p->SetActive(false);
    c->PanelSettings = p;
}

}  // namespace

GameObject* BuildAccountController() {
    GameObject* obj = GameObject::Create("AuthController");
    auto* c = obj->AddComponent<AuthController>();
    GameObject* canvas = frontend::PageCanvas("AccountPage", 850);
    canvas->transform().SetParent(&obj->transform(), false);
    // At 4000 by 4000 the shade reaches well past the 1280 by 720 page, and as a raycast target it
    // takes clicks that miss the panels instead of letting them reach the scene behind.
    frontend::UiPanel(canvas, "AccountShade", {.size = {4000, 4000}},
                      engine::Color(0.02f, 0.03f, 0.07f, 0.85f))
        ->raycastTarget = true;
    GameObject* profile = UiNode(canvas, "PanelProfile", {.size = {1280, 720}});
    // The gate must exist before SignInPanel runs, because that function writes the two buttons
    // into it.
    auto* gate = canvas->AddComponent<checkInter>();
    SignInPanel(profile, c, gate);
    SignUpPanel(profile, c);
    SignedPanel(profile, c);
    c->PanelProfile = profile;
    // Parented to the canvas and not to the profile node, so settings can show while the whole
    // profile is hidden.
    SettingsPanel(canvas, c);
    BuildAccountPanelsMore(canvas, c);
    // Order 20 lies beyond the 1 to 7 used by the panels in this file, leaving room for more
    // controls before the close button.
    Action(canvas, "CloseAccount", "X", {.anchor = {1, 1}, .pos = {-30, -30}, .size = {80, 80}},
           kRed, c, &AuthController::ClosePage, 20);
    c->NotConfigured =
        &UiText(canvas, "NotConfigured", "No online service is configured.",
                {.anchor = {0.5f, 1}, .pos = {0, -40}, .size = {900, 50}}, 30, frontend::kGold)
             ->gameObject();
    c->Page = canvas;
    // Only the canvas is hidden. The returned object stays active, so the controller isn't
    // switched off along with its page.
    canvas->SetActive(false);
    return obj;
}

}  // namespace scenes::online
