// AuthController — the account page and the holder of the signed-in account.
//
// It signs players up and in with e-mail and password or with a phone number and an SMS code,
// keeps the remember-me state, offers password reset and change, signs out and shows the player's
// name and picture, writing every step to its log window. It lives on the first scene, kept across
// scene loads; the first one is `instance` and a later copy destroys itself. Its page is an
// overlay of its own object (OpenPage / ClosePage), reached from the menu's profile panel.
//
// What is kept on the device: "LOGGED" (the kind of sign-in), "REMEMBER_ME", "Email" and the local
// profile (e-mail, name, `logedin`). The password is never stored or logged. With remember-me on,
// the account service's refresh token is kept in the credential store, and the next launch signs
// in with it (the profile is read back from the service). Sign-out clears `logedin` and the kept
// token, so the next launch stays signed out.
//
// Without a configured online service every button says so on the popup and nothing is sent.
// Files: AuthController.cpp (lifecycle, log, popup, pages, sign-out, pictures),
// EmailFlows.cpp (e-mail sign-in and sign-up, profile, passwords), PhoneFlows.cpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "platform/CredentialStore.h"
#include "platform/firebase/FirebaseAuth.h"

namespace engine {
class Button;
class Image;
class InputField;
class RawImage;
class Text;
class Toggle;
}  // namespace engine

class AuthController : public engine::Behaviour {
  public:
    static inline engine::Ref<AuthController> instance;
    static inline int cntLog = 0;
    static inline std::vector<std::string> lstLog;
    static void ResetClassState() {
        instance.reset();
        cntLog = 0;
        lstLog.clear();
    }
    LR_CLASS_STATE(AuthController);

    // --- Panels ---
    engine::Ref<engine::GameObject> PanelSignIn, PanelSignUp, PanelSigned, PanelProfile,
        PanelSettings, PanelLoading, PanelPopup, PanelLog, PanelPhoneSignIn, PanelChangePassword,
        PanelResetPassword, NoInternet, welcomePannel, TimerUi;
    // The overlay that holds every panel (shown by OpenPage), and its notice for a game without
    // a configured online service.
    engine::Ref<engine::GameObject> Page, NotConfigured;
    // --- Inputs ---
    engine::Ref<engine::InputField> txtSignInEmail, ipfSignInPwd;
    engine::Ref<engine::Toggle> toggleRememberMe;
    engine::Ref<engine::InputField> txtSignUpEmail, txtSignUpUsername, ipfSignUpPwd;
    engine::Ref<engine::Text> password;  // the sign-up password's label, red below 8 characters
    engine::Ref<engine::Button> SignupButton;
    engine::Ref<engine::InputField> txtPhoneNumber, txtCodeNumber;
    engine::Ref<engine::Text> txtBtnGetCode;
    engine::Ref<engine::InputField> ipfNewPassword, ipfConfirmPassword, ipfResetPassword;
    // --- Signed-in display ---
    engine::Ref<engine::Text> txtSignedUsername, Emailofusernew, usernamenew, useridnew;
    engine::Ref<engine::RawImage> Avata;
    std::shared_ptr<engine::Texture> defaultSprite;
    // --- Settings page ---
    engine::Ref<engine::GameObject> btnLogout, grbLogout, BtnChangePassword;
    // --- Popup and log ---
    engine::Ref<engine::Text> PopupTitle, PopupMessage, txtLog;

    // --- State ---
    platform::firebase::FirebaseAuth* auth = nullptr;
    std::string phoneId;
    bool isToggleClick = false;
    bool isSettingFlag = false;
    int prevAction = 0;
    std::string imageUrl;
    std::vector<std::string> RegisteredUsers;
    std::string log;
    bool isWrite = false;
    // Where the refresh token is kept (the data folder's credential file unless a test sets one).
    std::unique_ptr<platform::CredentialStore> credentials;

    static constexpr int kMinPasswordLength = 8;

    // Page buttons.
    void SignIn_Click();
    void SignUp_Click();
    void GotoSignUp();
    void GotoSignIn();
    void ToggleRememberMe_Click(bool on);
    void Setting_Click();
    void ChangePassword_Click();
    void CancelChangePassword_Click();
    void ForgotPassword_Click();
    void CancelResetPassword_Click();
    void Logout_Click();
    void PhoneSignIn_Click();
    void PhoneGetVerificationCode_Click();
    void PhoneVerifyCode_Click();
    void OK_Click();
    void Log_Click();
    void CloseLog_Click();
    void OpenPage();
    void ClosePage();

    void SendPasswordResetEmail();
    void SetPassword();
    void SendVerificationEmail();
    void ReAuthenticate(const std::string& email, const std::string& pwd);
    void UpdateUserProfileAsync(const std::string& username);
    void SigninAsync(const std::string& email, const std::string& pwd);
    void CreateUserAsync(const std::string& email, const std::string& pwd,
                         const std::string& username);
    void OnVerifyCode(const std::string& verificationId, const std::string& code);
    void ShowPopup(const std::string& title, const std::string& mes);
    void WriteLog(const std::string& mes, int logType = 0, const char* op = __builtin_FUNCTION());
    std::string CheckImageUrl(const std::string& url);
    void LoadImage(const std::string& imageUri);
    void GetAllUsers();
    void loadWellcomescreen();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void InitializeFirebase();
    void AuthStateChanged();
    void HandleEmailSigninResult(const std::string& email,
                                 const platform::firebase::TaskResult& result);
    void SignInWithKeptCredential();
    void RestartTimerUi();
    bool online() const;
    bool serviceMissing();
    platform::CredentialStore& keptCredential();
    static void SetActive(const engine::Ref<engine::GameObject>& obj, bool on);
    bool isPrimary_ = false;
};
