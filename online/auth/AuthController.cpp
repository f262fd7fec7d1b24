/*
 * Runs the account page: its lifecycle, log, popup, panels, sign-out and avatar. Awake loads the
 * saved profile and claims the single instance, then Start fetches the account service and, for a
 * profile marked as signed in, begins a sign-in with the kept token. Service answers arrive in
 * callbacks that hold an engine::Ref and test it first, since the controller may be gone by then.
 * Log lines collect in WriteLog and reach the screen in Update, while OK_Click finishes whatever
 * flow prevAction names.
 */
#include "online/auth/AuthController.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "online/DatabaseHandler.h"
#include "online/OnlineSession.h"
#include "platform/Application.h"
#include "platform/Picture.h"
#include "platform/PlayerPrefs.h"
#include "platform/http/HttpService.h"
#include "progress/SaveData.h"
#include "progress/SaveLoadManager.h"
#include "progress/Utils.h"

using platform::PlayerPrefs;

// Accepts an unset reference, so the flows can switch panels without testing each one.
void AuthController::SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

bool AuthController::online() const {
    return platform::Application::internetReachability() !=
           platform::NetworkReachability::NotReachable;
}

// True tells the caller to stop, the popup being already shown. Callers rely on false meaning that
// auth can be dereferenced.
bool AuthController::serviceMissing() {
    if (auth) return false;
    ShowPopup("Information", "No online service is configured.");
    return true;
}

// The file store is created on first use only, so a store put into credentials beforehand is the
// one used.
platform::CredentialStore& AuthController::keptCredential() {
    if (!credentials)
        credentials = std::make_unique<platform::FileCredentialStore>(
            platform::Application::persistentDataPath());
    return *credentials;
}

void AuthController::Awake() {
    SaveLoadManager::LoadGame();
    if (instance && instance.get() != this) {
        // The first scene was entered again: the running controller stays, this copy goes.
        engine::Destroy(&gameObject());
        // isPrimary_ stays false on this path. Start and OnDestroy test it, so the discarded copy
        // neither signs in nor clears the running controller's handler and instance.
        return;
    }
    instance = this;
    isPrimary_ = true;
    engine::DontDestroyOnLoad(&gameObject());
    if (SaveData::Instance().logedin) {
        if (online()) {
            SetActive(PanelSignIn, false);
            SetActive(welcomePannel, false);
            // The loading panel covers the time until the sign-in begun in Start answers;
            // HandleEmailSigninResult hides it.
            SetActive(PanelLoading, true);
        } else {
            SetActive(PanelSignUp, true);
        }
    }
    isSettingFlag = false;
    if (toggleRememberMe)
        toggleRememberMe->onValueChanged.AddListener(
            [self = engine::Ref<AuthController>(this)](bool on) {
                if (self) self->ToggleRememberMe_Click(on);
            });
}

void AuthController::Start() {
    if (!isPrimary_) return;
    // The REST client has no dependencies to resolve; what it needs is a configured project.
    auth = online::OnlineSession::Auth();
    SetActive(NotConfigured, auth == nullptr);
    if (auth) {
        WriteLog("Firebase initializing...");
        // Needs auth to be set, as InitializeFirebase dereferences it without a test.
        InitializeFirebase();
    } else {
        WriteLog("Could not resolve all Firebase dependencies: no online service is configured");
        SetActive(PanelLoading, false);
    }
    GetAllUsers();
}

void AuthController::InitializeFirebase() {
    auth->StateChanged = [self = engine::Ref<AuthController>(this)] {
        if (self) self->AuthStateChanged();
    };
    AuthStateChanged();
    // Depends on the LoadGame call in Awake, which has already restored logedin by the time Start
    // runs.
    if (SaveData::Instance().logedin) SignInWithKeptCredential();
}

void AuthController::AuthStateChanged() {
    WriteLog("Auth State Changed");
}

void AuthController::OnDestroy() {
    if (!isPrimary_) return;
    // auth is a borrowed pointer that this class does not delete, so the handler set in
    // InitializeFirebase is taken off it before the pointer is dropped.
    if (auth) auth->StateChanged = nullptr;
    auth = nullptr;
    engine::ReleaseSingleton(instance, this);
}

void AuthController::Update() {
    // The flag limits the text update to one per frame, however many lines were written since the
    // last one.
    if (isWrite) {
        isWrite = false;
        if (txtLog) txtLog->text = log;
    }
    // The sign-up password rule: eight characters at least.
    if (password && ipfSignUpPwd) {
        // Seven characters give a red label and a dead button, eight give black and a live one.
        // SignUp_Click repeats the length test on the trimmed text.
        const bool longEnough = static_cast<int>(ipfSignUpPwd->text().size()) >= kMinPasswordLength;
        password->setColor(longEnough ? engine::Color::Black() : engine::Color::Red());
        if (SignupButton) SignupButton->interactable = longEnough;
    }
}

// The default for op is evaluated at the call site, so each line names the function that logged
// it; the first line of a configured start reads "1. [Start] Firebase initializing...". The
// counter and the list are static and shared by the class, and log is rebuilt from the whole list
// on each call.
void AuthController::WriteLog(const std::string& mes, int /*logType*/, const char* op) {
    ++cntLog;
    lstLog.push_back(std::to_string(cntLog) + ". [" + op + "] " + mes + "\n");
    log.clear();
    for (const auto& line : lstLog) log += line;
    isWrite = true;
    engine::Debug::Log("[account] ", mes);
}

void AuthController::ShowPopup(const std::string& title, const std::string& mes) {
    if (PopupTitle) PopupTitle->text = title;
    if (PopupMessage) PopupMessage->text = mes;
    SetActive(PanelPopup, true);
}

void AuthController::OK_Click() {
    SetActive(PanelPopup, false);
    // prevAction is set by the success callbacks of SetPassword and SendPasswordResetEmail just
    // before their popup. It is reset here so that the next, unrelated popup only closes. After a
    // password change, OK also signs the player out.
    if (prevAction == Utils::CHANGE_PASS) {
        prevAction = 0;
        SetActive(PanelChangePassword, false);
        Logout_Click();
    } else if (prevAction == Utils::RESET_PASS) {
        prevAction = 0;
        SetActive(PanelResetPassword, false);
    }
}

void AuthController::Log_Click() {
    SetActive(PanelPopup, false);
    SetActive(PanelLog, true);
}

void AuthController::CloseLog_Click() {
    SetActive(PanelLog, false);
}

void AuthController::OpenPage() {
    SetActive(Page, true);
}
void AuthController::ClosePage() {
    SetActive(Page, false);
}

void AuthController::GotoSignUp() {
    SetActive(PanelSignIn, false);
    SetActive(PanelSignUp, true);
}

void AuthController::GotoSignIn() {
    SetActive(PanelSignIn, true);
    SetActive(PanelSignUp, false);
    SetActive(PanelSigned, false);
    SetActive(PanelPhoneSignIn, false);
}

void AuthController::loadWellcomescreen() {
    SetActive(PanelSigned, true);
}

void AuthController::ToggleRememberMe_Click(bool on) {
    // The first notification after creation is the toggle taking its scene value.
    if (!isToggleClick) {
        isToggleClick = true;
        return;
    }
    // Stores the preference alone. The refresh token is written in HandleEmailSigninResult, which
    // reads the toggle at that moment.
    PlayerPrefs::SetInt(Utils::REMEMBER_ME, on ? 1 : 0);
    PlayerPrefs::Save();
}

void AuthController::Setting_Click() {
    const int logged = PlayerPrefs::GetInt(Utils::LOGGED);
    if (logged != Utils::NONE) {
        SetActive(btnLogout, true);
        SetActive(grbLogout, true);
        // Changing a password makes sense only for an e-mail account, so a phone sign-in
        // (Utils::PH) hides this button.
        SetActive(BtnChangePassword, logged == Utils::EM);
    } else {
        SetActive(btnLogout, false);
        SetActive(grbLogout, false);
    }
    // isSettingFlag is true while the settings panel shows. On the first click old is false, so
    // the profile hides, the settings appear and the flag turns true; the next click reverses all
    // three.
    const bool old = isSettingFlag;
    SetActive(PanelProfile, old);
    SetActive(PanelSettings, !old);
    isSettingFlag = !old;
}

void AuthController::Logout_Click() {
    // Only the service call depends on auth; the local clean-up below runs without a configured
    // service too.
    if (auth) auth->SignOut();
    PlayerPrefs::SetInt(Utils::LOGGED, Utils::NONE);
    PlayerPrefs::Save();
    // Signed out means signed out on the next launch too (a shared computer's next player must
    // not get this account): the profile's flag and the kept token go.
    SaveData::Instance().logedin = false;
    SaveLoadManager::SaveGame();
    keptCredential().Clear();
    SetActive(PanelProfile, true);
    SetActive(PanelSignIn, true);
    SetActive(PanelSettings, false);
    SetActive(PanelPhoneSignIn, false);
    SetActive(PanelSigned, false);
    SetActive(PanelSignUp, false);
    if (txtSignedUsername) txtSignedUsername->text = "User Name";
    if (Avata) Avata->texture = defaultSprite;
}

void AuthController::RestartTimerUi() {
    if (!TimerUi) return;
    // An object that is already active has to go off first, otherwise switching it on would change
    // nothing.
    TimerUi->SetActive(false);
    TimerUi->SetActive(true);
}

std::string AuthController::CheckImageUrl(const std::string& url) {
    if (!url.empty()) return url;
    WriteLog("Use imageUrl not from Firebase");
    return imageUrl;
}

void AuthController::LoadImage(const std::string& imageUri) {
    WriteLog("Loading Image");
    auto* http = platform::http::HttpService::Client();
    // Without an HTTP client the avatar simply stays as it is.
    if (!http) return;
    platform::http::HttpRequest request;
    request.url = imageUri;
    request.maxBodyBytes = platform::kMaxPictureBytes;
    http->Send(std::move(request), [self = engine::Ref<AuthController>(this)](const auto& r) {
        if (!self || !r.ok()) return;
        // The span only views the response body, so decoding has to finish inside this callback.
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(r.body.data()), r.body.size());
        // A picture that is not one, or too big, leaves the avatar as it was.
        auto texture = platform::DecodePicture(bytes);
        if (!texture) return;
        self->WriteLog("Get Image success, width = " + std::to_string(texture->width()) +
                       ", height = " + std::to_string(texture->height()));
        if (self->Avata) self->Avata->texture = texture;
    });
}

void AuthController::GetAllUsers() {
    DatabaseHandler::GetUsers([self = engine::Ref<AuthController>(this)](const auto& users) {
        // A null result leaves RegisteredUsers unchanged. Otherwise the e-mail ids are appended to
        // what the list already holds.
        if (!self || !users) return;
        for (const auto& [id, user] : *users) self->RegisteredUsers.push_back(user.EmailID);
    });
}
