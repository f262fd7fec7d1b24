/*
 * Builds the account page's secondary boards and hands their parts to the AuthController. Each
 * board is created under the page, filled, hidden and stored in the controller, along with the
 * inputs and texts the controller works with. Action ties a button's click to a controller member
 * function, so the page logic stays in the controller. The controller must exist before building
 * starts, because its fields are written straight away.
 */
#include "scenes/online/detail/AccountPanels.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/auth/AuthController.h"

namespace scenes::online {
namespace {

using engine::ContentType;
using engine::GameObject;
using frontend::kBlue;
using frontend::kGreen;
using frontend::kOrange;
using frontend::UiText;

// Deactivating keeps the board and its children alive, so pointers to its inputs and texts stay
// usable while it is hidden.
void Hide(GameObject* p) {
    p->SetActive(false);
}

}  // namespace

// The operation is kept as a member-function pointer beside a checked reference to the controller,
// so a click that comes after the controller is gone does nothing. Operations take no arguments
// and return nothing. The button is returned so that a caller can reach its label, as the
// verification-code button needs.
engine::Button* Action(GameObject* parent, const std::string& name, const std::string& label,
                       const UiPlace& place, const engine::Color& face, AuthController* c,
                       void (AuthController::*op)(), int order) {
    engine::Button* b = frontend::UiButton(parent, name, label, place, face, order);
    b->onClick.AddListener([ref = engine::Ref<AuthController>(c), op] {
        if (ref) (ref.get()->*op)();
    });
    return b;
}

// The controller is used without a test and must not be null. The order numbers start again at 1
// on each board that has controls, and rise through its inputs and then its buttons.
void BuildAccountPanelsMore(GameObject* page, AuthController* c) {
    GameObject* phone = UiBoard(page, "PanelPhoneSignIn", "Phone Sign In", {760, 560});
    c->txtPhoneNumber = UiInput(phone, "PhoneNumber", "+1 555 555 0100",
                                {.pos = {0, 130}, .size = {600, 60}}, ContentType::Standard, 1);
    engine::Button* get =
        Action(phone, "GetCode", "Get Verification Code", {.pos = {0, 50}, .size = {480, 64}},
               kOrange, c, &AuthController::PhoneGetVerificationCode_Click, 2);
    // The label is taken to be the button's first child. If another child came first, this would
    // store the wrong text or null.
    c->txtBtnGetCode =
        get->gameObject().transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
    c->txtCodeNumber = UiInput(phone, "PhoneCode", "SMS code", {.pos = {0, -40}, .size = {300, 60}},
                               ContentType::IntegerNumber, 3);
    Action(phone, "VerifyCode", "Verify", {.pos = {-160, -150}, .size = {280, 70}}, kGreen, c,
           &AuthController::PhoneVerifyCode_Click, 4);
    Action(phone, "PhoneBack", "Back", {.pos = {160, -150}, .size = {280, 70}}, kBlue, c,
           &AuthController::GotoSignIn, 5);
    Hide(phone);
    c->PanelPhoneSignIn = phone;

    GameObject* change = UiBoard(page, "PanelChangePassword", "Change Password", {760, 460});
    c->ipfNewPassword = UiInput(change, "NewPassword", "New password",
                                {.pos = {0, 90}, .size = {600, 60}}, ContentType::Password, 1);
    c->ipfConfirmPassword = UiInput(change, "ConfirmPassword", "Confirm the new password",
                                    {.pos = {0, 10}, .size = {600, 60}}, ContentType::Password, 2);
    Action(change, "SetPassword", "Change", {.pos = {-160, -110}, .size = {280, 70}}, kGreen, c,
           &AuthController::SetPassword, 3);
    Action(change, "CancelChange", "Cancel", {.pos = {160, -110}, .size = {280, 70}}, kBlue, c,
           &AuthController::CancelChangePassword_Click, 4);
    Hide(change);
    c->PanelChangePassword = change;

    GameObject* reset = UiBoard(page, "PanelResetPassword", "Reset Password", {760, 400});
    c->ipfResetPassword =
        UiInput(reset, "ResetEmail", "E-mail", {.pos = {0, 40}, .size = {600, 60}},
                ContentType::EmailAddress, 1);
    Action(reset, "SendReset", "Send", {.pos = {-160, -80}, .size = {280, 70}}, kGreen, c,
           &AuthController::SendPasswordResetEmail, 2);
    Action(reset, "CancelReset", "Cancel", {.pos = {160, -80}, .size = {280, 70}}, kBlue, c,
           &AuthController::CancelResetPassword_Click, 3);
    Hide(reset);
    c->PanelResetPassword = reset;

    // Nothing on this board can be clicked to close it, so the code that shows it must also hide
    // it, after a failure as well as a success.
    GameObject* loading = UiBoard(page, "PanelLoading", "Please wait...", {520, 200});
    Hide(loading);
    c->PanelLoading = loading;

    GameObject* noNet = UiBoard(page, "NoInternet", "No Internet", {640, 300});
    UiText(noNet, "NoInternetText", "Check your connection and try again.",
           {.pos = {0, 10}, .size = {580, 60}}, 28);
    // Closing this board needs no controller operation, so the button hides it directly through a
    // checked reference to the board.
    engine::Button* ok = frontend::UiButton(noNet, "NoInternetOk", "OK",
                                            {.pos = {0, -90}, .size = {200, 64}}, kGreen, 1);
    ok->onClick.AddListener([ref = engine::Ref<GameObject>(noNet)] {
        if (ref) ref->SetActive(false);
    });
    Hide(noNet);
    c->NoInternet = noNet;

    GameObject* popup = UiBoard(page, "PanelPopup", "", {700, 380});
    // The title is fetched as the board's first child, so this depends on UiBoard creating its
    // title before anything else.
    c->PopupTitle = popup->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
    c->PopupMessage = UiText(popup, "PopupMessage", "", {.pos = {0, 20}, .size = {640, 160}}, 28);
    Action(popup, "PopupOk", "OK", {.pos = {-130, -130}, .size = {220, 64}}, kGreen, c,
           &AuthController::OK_Click, 1);
    Action(popup, "PopupLog", "Log", {.pos = {130, -130}, .size = {220, 64}}, kBlue, c,
           &AuthController::Log_Click, 2);
    Hide(popup);
    c->PanelPopup = popup;

    GameObject* logPanel = UiBoard(page, "PanelLog", "Log", {1000, 620});
    c->txtLog = UiText(logPanel, "txtLog", "", {.pos = {0, 10}, .size = {940, 470}}, 18);
    c->txtLog->alignment = engine::TextAnchor::UpperLeft;
    c->txtLog->bold = false;
    Action(logPanel, "CloseLog", "Close", {.pos = {0, -265}, .size = {220, 60}}, kBlue, c,
           &AuthController::CloseLog_Click, 1);
    Hide(logPanel);
    c->PanelLog = logPanel;
}

}  // namespace scenes::online
