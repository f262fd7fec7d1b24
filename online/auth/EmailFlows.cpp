// AuthController: e-mail sign-in and sign-up, the profile update, password reset and change,
// e-mail verification and re-authentication.
#include <algorithm>
#include <cctype>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "online/DatabaseHandler.h"
#include "online/auth/AuthController.h"
#include "platform/PlayerPrefs.h"
#include "progress/SaveData.h"
#include "progress/SaveLoadManager.h"
#include "progress/Utils.h"

using platform::PlayerPrefs;
using platform::firebase::TaskResult;
using platform::firebase::TaskStatus;

namespace {

// Strips white space at both ends: " ab " first becomes "ab ", then "ab". The reverse search stops
// at 'b', and base() gives the position just after it, where the second erase starts. Text of
// blanks alone is emptied by the first erase, leaving the second an empty range. The lambda takes
// unsigned char because isspace is undefined for negative char values.
std::string Trim(std::string s) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
    s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
    return s;
}

// A field that is not set reads as empty text, so callers handle it like one the player left
// blank.
std::string TextOf(const engine::Ref<engine::InputField>& f) {
    return f ? f->text() : "";
}

}  // namespace

// Checks the network, then the input, then the service, and stops at the first that fails. The
// password is trimmed here exactly as in SignUp_Click; the two must stay alike, or a password
// typed with outer blanks at sign-up would no longer match at sign-in. The e-mail is trimmed for
// the emptiness test only and passed on as typed.
void AuthController::SignIn_Click() {
    if (!online()) {
        SetActive(NoInternet, true);
        return;
    }
    const std::string email = TextOf(txtSignInEmail);
    const std::string pwd = Trim(TextOf(ipfSignInPwd));
    if (Trim(email).empty() || pwd.empty()) {
        WriteLog("Email or Pwd is null");
        ShowPopup("Error Message", "Email or Password is null");
        return;
    }
    if (serviceMissing()) return;
    SetActive(PanelLoading, true);
    SigninAsync(email, pwd);
}

// Saves the e-mail before the service answers, so it stays in the profile even when the sign-in
// fails. The logedin flag, in contrast, waits for success in HandleEmailSigninResult.
void AuthController::SigninAsync(const std::string& email, const std::string& pwd) {
    if (!online() || !auth) return;
    WriteLog("Email: " + email);
    // The e-mail is kept with the profile; the password is not kept anywhere.
    SaveData::Instance().email = email;
    SaveLoadManager::SaveGame();
    SaveLoadManager::LoadGame();
    RestartTimerUi();
    SetActive(PanelSignIn, false);
    // The lambda copies email, since the parameter is a reference to a string of the caller that
    // may be gone when the answer arrives.
    auth->SignInWithEmailAndPassword(
        email, pwd, [self = engine::Ref<AuthController>(this), email](const TaskResult& r) {
            if (self) self->HandleEmailSigninResult(email, r);
        });
}

// Called at start-up when the saved profile says signed in. It either sends the kept token or,
// having none, clears the flag so that the next launch does not wait on the loading panel again.
void AuthController::SignInWithKeptCredential() {
    const auto token = keptCredential().Load();
    if (!token || !auth) {
        // Nothing to sign in with (remember-me was off): the player signs in by hand.
        SaveData::Instance().logedin = false;
        SaveLoadManager::SaveGame();
        SetActive(PanelLoading, false);
        SetActive(PanelSignIn, true);
        return;
    }
    // No address is typed on this path, so the saved one goes to the handler shared with the
    // manual sign-in.
    const std::string email = SaveData::Instance().email;
    WriteLog("Email: " + email);
    RestartTimerUi();
    SetActive(PanelSignIn, false);
    auth->SignInWithRefreshToken(
        *token, [self = engine::Ref<AuthController>(this), email](const TaskResult& r) {
            if (self) self->HandleEmailSigninResult(email, r);
        });
}

// Common end of the manual and the token sign-in. Both hide PanelSignIn before they send, so the
// canceled and failed branches must show it again to let the player retry.
void AuthController::HandleEmailSigninResult(const std::string& email, const TaskResult& r) {
    SetActive(PanelLoading, false);
    if (r.status == TaskStatus::Canceled) {
        WriteLog("SigninAsync was canceled.");
        ShowPopup("Error Message", "SigninAsync was canceled.\n Please check log for more detail.");
        SetActive(PanelSignIn, true);
        return;
    }
    if (r.status == TaskStatus::Failed) {
        WriteLog("SigninAsync encountered an error: " + r.error);
        ShowPopup("Error Message",
                  "SigninAsync encountered an error.\n Please check log for more detail.");
        SetActive(PanelSignIn, true);
        return;
    }
    SaveData::Instance().logedin = true;
    SaveLoadManager::SaveGame();
    PlayerPrefs::SetInt(Utils::LOGGED, Utils::EM);
    WriteLog("Email signin done.");
    // With the toggle off no token is written here. After a sign-in by token this stores whatever
    // refresh token the service holds now, replacing the one that was loaded.
    if (toggleRememberMe && toggleRememberMe->isOn()) {
        PlayerPrefs::SetString("Email", email);
        keptCredential().Save(auth->refreshToken());
    }
    // Writes LOGGED and, when it was set, Email in one go.
    PlayerPrefs::Save();
    // A success without a current user is only logged: the signed-in panel stays closed and no
    // user fields are touched.
    if (const auto* user = auth->CurrentUser()) {
        SetActive(PanelSignIn, false);
        SetActive(PanelLoading, false);
        if (Emailofusernew) Emailofusernew->text = user->Email;
        if (usernamenew) usernamenew->text = user->DisplayName;
        if (useridnew) useridnew->text = user->UserId;
        loadWellcomescreen();
        if (txtSignedUsername) txtSignedUsername->text = user->DisplayName;
        WriteLog("User:" + user->DisplayName);
        WriteLog("PhotoUrl:" + user->PhotoUrl);
        // An account without a photo keeps the avatar already on display.
        if (!user->PhotoUrl.empty()) LoadImage(user->PhotoUrl);
    } else {
        WriteLog("User is null.");
    }
    RestartTimerUi();
}

void AuthController::SignUp_Click() {
    if (!online()) SetActive(NoInternet, true);
    const std::string email = TextOf(txtSignUpEmail);
    const std::string pwd = Trim(TextOf(ipfSignUpPwd));
    const std::string username = TextOf(txtSignUpUsername);
    // Blanks alone count as missing for all three fields.
    if (Trim(email).empty() || pwd.empty() || Trim(username).empty()) {
        WriteLog("Email or Pwd or Username is null");
        ShowPopup("Error Message", "Email or Pwd or Username is null");
        return;
    }
    // The button stays off below eight characters; a key press must not get around it.
    if (static_cast<int>(pwd.size()) < kMinPasswordLength || serviceMissing()) return;
    // From here auth is known to be set, because serviceMissing returned false.
    SetActive(PanelLoading, true);
    CreateUserAsync(email, pwd, username);
}

// Creates the account, then saves the local profile, starts the display-name update and posts the
// player's record. It does not test auth, so callers must do that first, as SignUp_Click does
// through serviceMissing.
void AuthController::CreateUserAsync(const std::string& email, const std::string& pwd,
                                     const std::string& username) {
    WriteLog("Create user:");
    WriteLog("Email: " + email);
    auth->CreateUserWithEmailAndPassword(
        email, pwd,
        [self = engine::Ref<AuthController>(this), email, username](const TaskResult& r) {
            if (!self) return;
            if (r.status == TaskStatus::Canceled) {
                self->WriteLog("CreateUserWithEmailAndPasswordAsync was canceled.");
                self->SetActive(self->PanelLoading, false);
                return;
            }
            if (r.status == TaskStatus::Failed) {
                self->WriteLog("CreateUserWithEmailAndPasswordAsync encountered an error: " +
                               r.error);
                self->SetActive(self->PanelLoading, false);
                return;
            }
            self->WriteLog("Firebase user created successfully");
            // profile refers to the shared save data, so these assignments change it directly and
            // SaveGame stores them.
            SaveData& profile = SaveData::Instance();
            profile.email = email;
            profile.username = username;
            profile.logedin = true;
            SaveLoadManager::SaveGame();
            self->RestartTimerUi();
            // This only starts the request; the record below is posted without waiting for its
            // answer. On success its callback closes the loading and sign-up panels.
            self->UpdateUserProfileAsync(username);
            const auto* user = self->auth->CurrentUser();
            // The record is filed under the account's UserId and built from the local profile.
            // HighScore goes in as CandiScore, so a best of 1200 reached before signing up is
            // posted as 1200 rather than 0.
            if (user)
                DatabaseHandler::PostUser(
                    User(profile.username, profile.email, profile.HighScore, profile.dpUrl),
                    user->UserId, nullptr);
        });
}

// Sends the account's present PhotoUrl back along with the new name, so the name is the only value
// that differs. CurrentUser is tested first because its PhotoUrl is read to build the request.
void AuthController::UpdateUserProfileAsync(const std::string& username) {
    if (!auth || !auth->CurrentUser()) {
        WriteLog("Not signed in, unable to update user profile");
        return;
    }
    WriteLog("Updating user profile");
    auth->UpdateUserProfile(
        username, auth->CurrentUser()->PhotoUrl,
        [self = engine::Ref<AuthController>(this)](const TaskResult& r) {
            if (!self) return;
            if (r.status == TaskStatus::Canceled)
                return self->WriteLog("UpdateUserProfileAsync was canceled.");
            if (r.status == TaskStatus::Failed)
                return self->WriteLog("UpdateUserProfileAsync encountered an error: " + r.error);
            self->WriteLog("User profile updated completed");
            // HandleEmailSigninResult does not run after a sign-up, so the kind of sign-in is
            // recorded here. Setting_Click reads it to decide whether to offer sign-out and
            // password change.
            PlayerPrefs::SetInt(Utils::LOGGED, Utils::EM);
            PlayerPrefs::Save();
            SaveData::Instance().logedin = true;
            self->SetActive(self->PanelLoading, false);
            self->SetActive(self->PanelSignIn, false);
            self->SetActive(self->PanelSignUp, false);
            SaveLoadManager::SaveGame();
        });
    RestartTimerUi();
}

void AuthController::ForgotPassword_Click() {
    SetActive(PanelResetPassword, true);
}
void AuthController::CancelResetPassword_Click() {
    SetActive(PanelResetPassword, false);
}
void AuthController::ChangePassword_Click() {
    SetActive(PanelChangePassword, true);
}
void AuthController::CancelChangePassword_Click() {
    SetActive(PanelChangePassword, false);
}

// Needs a configured service but no signed-in user, unlike SetPassword, since the player asking
// for it cannot sign in.
void AuthController::SendPasswordResetEmail() {
    const std::string email = Trim(TextOf(ipfResetPassword));
    if (email.empty()) {
        ShowPopup("Information", "Email can't be empty");
        return;
    }
    if (serviceMissing()) return;
    auth->SendPasswordResetEmail(email, [self = engine::Ref<AuthController>(this)](const auto& r) {
        if (!self) return;
        if (r.status == TaskStatus::Canceled)
            return self->WriteLog("SendPasswordResetEmailAsync was canceled.");
        if (r.status == TaskStatus::Failed)
            return self->WriteLog("SendPasswordResetEmailAsync encountered an error: " + r.error);
        self->WriteLog("Password reset email sent successfully.");
        // Has to be set before the player can press OK, as OK_Click reads it to close
        // PanelResetPassword. The popup for an empty address does not set it, so the panel stays
        // open for another try.
        self->prevAction = Utils::RESET_PASS;
        self->ShowPopup("Information", "Password reset email sent successfully.");
    });
}

// Compares the two entries exactly, blanks and letter case included, and sends nothing when they
// differ. Without a signed-in user it returns with no message.
void AuthController::SetPassword() {
    const std::string fresh = TextOf(ipfNewPassword);
    if (fresh != TextOf(ipfConfirmPassword)) {
        ShowPopup("Password Error", "Passwords do not match");
        return;
    }
    if (!auth || !auth->CurrentUser()) return;
    auth->UpdatePassword(fresh, [self = engine::Ref<AuthController>(this)](const auto& r) {
        if (!self) return;
        if (r.status == TaskStatus::Canceled)
            return self->WriteLog("UpdatePasswordAsync was canceled.");
        if (r.status == TaskStatus::Failed)
            return self->WriteLog("UpdatePasswordAsync encountered an error: " + r.error);
        self->WriteLog("Password updated successfully.");
        // Makes OK_Click close the password panel and call Logout_Click, which also clears the
        // kept token. A canceled or failed update leaves prevAction alone, so the player stays
        // signed in.
        self->prevAction = Utils::CHANGE_PASS;
        self->ShowPopup("Information", "Password updated successfully.");
    });
}

void AuthController::SendVerificationEmail() {
    if (!auth || !auth->CurrentUser()) return;
    // The outcome goes to the log only; no panel or popup changes.
    auth->SendEmailVerification([self = engine::Ref<AuthController>(this)](const auto& r) {
        if (!self) return;
        if (r.status == TaskStatus::Canceled)
            return self->WriteLog("SendEmailVerificationAsync was canceled.");
        if (r.status == TaskStatus::Failed)
            return self->WriteLog("SendEmailVerificationAsync encountered an error: " + r.error);
        self->WriteLog("Email sent successfully.");
    });
}

// Firebase refuses sensitive changes such as a new password when the last sign-in is too old, and
// proving the credentials again renews it. Neither argument is logged or saved here, and the
// outcome is only logged.
void AuthController::ReAuthenticate(const std::string& email, const std::string& pwd) {
    if (!auth || !auth->CurrentUser()) return;
    auth->Reauthenticate(email, pwd, [self = engine::Ref<AuthController>(this)](const auto& r) {
        if (!self) return;
        if (r.status == TaskStatus::Canceled)
            return self->WriteLog("ReauthenticateAsync was canceled.");
        if (r.status == TaskStatus::Failed)
            return self->WriteLog("ReauthenticateAsync encountered an error: " + r.error);
        self->WriteLog("User reauthenticated successfully.");
    });
}
