// AuthController: phone sign-in with an SMS code. The verification id never reaches the log or the
// screen.
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/auth/AuthController.h"
#include "platform/PlayerPrefs.h"
#include "progress/SaveData.h"
#include "progress/SaveLoadManager.h"
#include "progress/Utils.h"

using platform::PlayerPrefs;
using platform::firebase::TaskResult;

void AuthController::PhoneSignIn_Click() {
    SetActive(PanelPhoneSignIn, true);
}

// The button label changes to the resend wording as soon as the request goes out, before it is
// known whether the SMS was sent, so the player can ask again after a failure.
void AuthController::PhoneGetVerificationCode_Click() {
    if (serviceMissing()) return;
    const std::string number = txtPhoneNumber ? txtPhoneNumber->text() : "";
    WriteLog("Verify Phone Number" + number);
    if (txtBtnGetCode) txtBtnGetCode->text = "Resend Verification Code";
    auth->VerifyPhoneNumber(number, [self = engine::Ref<AuthController>(this)](
                                        const TaskResult& r, const std::string& id) {
        if (!self) return;
        if (!r.ok()) {
            self->WriteLog("The verification code was not sent.");
            self->WriteLog(r.error);
            // Only this one known message is put on the popup; other errors are left to the log.
            if (r.error == platform::firebase::kPhoneOnRealProject)
                self->ShowPopup("Information", r.error);
            return;
        }
        self->WriteLog("Verification code was successfully sent via SMS.");
        // PhoneVerifyCode_Click pairs this id with the typed code. Each successful request
        // replaces it, so the code must come from the latest SMS, while a failed request leaves
        // the earlier id in place.
        self->phoneId = id;
    });
}

void AuthController::PhoneVerifyCode_Click() {
    OnVerifyCode(phoneId, txtCodeNumber ? txtCodeNumber->text() : "");
}

// Completes the phone sign-in by recording its kind, updating the local profile and switching
// panels. It stores no refresh token, which only HandleEmailSigninResult does.
void AuthController::OnVerifyCode(const std::string& verificationId, const std::string& code) {
    if (!auth) return;
    auth->SignInWithPhoneCode(
        verificationId, code, [self = engine::Ref<AuthController>(this)](const TaskResult& r) {
            if (!self) return;
            if (!r.ok())
                return self->WriteLog("SignInWithCredentialAsync encountered an error: " + r.error);
            self->WriteLog("Phone Sign In successed.");
            // PH rather than EM makes Setting_Click offer sign-out without the password change.
            PlayerPrefs::SetInt(Utils::LOGGED, Utils::PH);
            PlayerPrefs::Save();
            const auto* user = self->auth->CurrentUser();
            // A phone player's e-mail id in the lists is the phone number.
            SaveData& profile = SaveData::Instance();
            profile.logedin = true;
            // CurrentUser may be null even here, so the number is read only after a test, and the
            // e-mail falls back to empty text.
            profile.email = user ? user->PhoneNumber : "";
            SaveLoadManager::SaveGame();
            self->SetActive(self->PanelPhoneSignIn, false);
            self->SetActive(self->PanelSigned, true);
            if (user) {
                self->WriteLog("User signed in successfully: " + user->PhoneNumber +
                               " (ProviderID = " + user->ProviderId + ")");
                if (self->txtSignedUsername) self->txtSignedUsername->text = user->PhoneNumber;
            }
        });
}
