// The account page against the real authentication emulator and database server, driven the way
// a player does it: typing into the fields and pressing the buttons.
#include "online/auth/AuthController.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "online/OnlineSession.h"
#include "platform/http/HttpService.h"
#include "progress/SaveData.h"
#include "progress/SaveLoadManager.h"
#include "progress/Utils.h"
#include "scenes/online/AccountPage.h"
#include "tests/peers/Peers.h"

namespace {

using platform::PlayerPrefs;

// Runs the account page inside the fixture's engine. Requests finish while frames pass, so the
// tests act on the page, wait with until for a visible result and an idle HTTP client, and only
// then check the page, the stored preferences or the server.
class AccountPagePeer : public peertest::OnlineFixture {
  protected:
    AuthController* launch() {
        {
            // The scope closes before any frame runs, so the whole page is built by the time the
            // first one ticks.
            engine::Engine::BuildScope scope(eng);
            scenes::online::BuildAccountController();
        }
        frames(2);
        // Without a controller this returns null, which callers check before using the page.
        if (AuthController::instance) AuthController::instance->OpenPage();
        return AuthController::instance.get();
    }
    // Quits and starts the game again: the controller, the account service and the profile in
    // memory go; the files stay.
    AuthController* relaunch() {
        // The destroyed object gets two frames to go away before the static state is reset and
        // launch builds its successor.
        if (AuthController::instance) engine::Destroy(&AuthController::instance->gameObject());
        frames(2);
        online::OnlineSession::ResetClassState();
        AuthController::ResetClassState();
        SaveData::ResetClassState();
        return launch();
    }
    static void press(const engine::Ref<engine::Button>& b) { b->onClick.Invoke(); }
    // A missing object fails the test but returns from this helper only, so the caller's next
    // lines still run.
    static void press(engine::GameObject* root, const std::string& name) {
        auto* obj = engine::GameObject::Find(name);
        ASSERT_TRUE(obj) << name;
        obj->GetComponent<engine::Button>()->onClick.Invoke();
    }
    bool idle() { return platform::http::HttpService::Client()->InFlight() == 0; }
    // An empty reference counts as inactive.
    bool active(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
    std::string popup(AuthController* c) {
        return c->PopupTitle->text + " | " + c->PopupMessage->text;
    }
    // Leaves the player signed in, with the password secret12 that later sign-ins rely on.
    void signUp(AuthController* c, const std::string& email, const std::string& name) {
        c->GotoSignUp();
        c->txtSignUpEmail->setText(email);
        c->txtSignUpUsername->setText(name);
        c->ipfSignUpPwd->setText("secret12");
        // The password has exactly eight characters, the least that enables the button; the frame
        // lets the page react to it before the press.
        frames(1);
        press(c->SignupButton);
        ASSERT_TRUE(until([&] { return SaveData::Instance().logedin && idle(); }));
    }
    // True means that the page has settled, not that the account was accepted: a wrong password
    // also returns true. Callers check the profile or the current user for the outcome.
    bool signIn(AuthController* c, const std::string& email, const std::string& pwd) {
        c->GotoSignIn();
        c->txtSignInEmail->setText(email);
        c->ipfSignInPwd->setText(pwd);
        press(nullptr, "SignInButton");
        return until([&] { return !active(c->PanelLoading) && idle(); });
    }
};

TEST_F(AccountPagePeer, SignUpWritesThePlayersRecordWithExactlyItsMembers) {
    ASSERT_TRUE(peertest::Peers());
    // Set before the launch, so that the new record has a score to pick up; it comes back below as
    // CandiScore 321.
    SaveData::Instance().HighScore = 321;
    AuthController* c = launch();
    ASSERT_TRUE(c);
    signUp(c, "ann@example.org", "Ann");
    ASSERT_TRUE(c->auth && c->auth->CurrentUser());
    const std::string id = c->auth->CurrentUser()->UserId;
    // The database answers a path that holds nothing with the text null, so any other answer means
    // the record has arrived.
    ASSERT_TRUE(until([&] {
        return peertest::PeerGet(peertest::Peers()->databaseUrl + "users/" + id + ".json") !=
               "null";
    }));
    // Comparing parsed values ignores the order of the members but still fails on an extra or
    // missing one.
    EXPECT_EQ(nlohmann::json::parse(
                  peertest::PeerGet(peertest::Peers()->databaseUrl + "users/" + id + ".json")),
              nlohmann::json::parse(R"({"Name":"Ann","EmailID":"ann@example.org",)"
                                    R"("CandiScore":321,"dpUrl":""})"));
    EXPECT_EQ(PlayerPrefs::GetInt(Utils::LOGGED), Utils::EM);
    EXPECT_EQ(c->auth->CurrentUser()->DisplayName, "Ann");
    // The search begins at the bracket, so whatever precedes it in the log entry does not matter.
    EXPECT_NE(c->log.find("] User profile updated completed"), std::string::npos) << c->log;
    EXPECT_EQ(c->log.find("secret12"), std::string::npos) << "the password is never logged";
}

TEST_F(AccountPagePeer, TheSignUpButtonWaitsForEightCharactersAndEmptyFieldsSendNothing) {
    ASSERT_TRUE(peertest::Peers());
    AuthController* c = launch();
    c->GotoSignUp();
    struct Case {
        std::string pwd;
        bool enabled;
    };
    // Seven and eight characters sit on either side of the limit. Each text gets one frame before
    // the button and the label colour are read.
    for (const Case& k : {Case{"", false}, Case{"1234567", false}, Case{"12345678", true}}) {
        c->ipfSignUpPwd->setText(k.pwd);
        frames(1);
        EXPECT_EQ(c->SignupButton->interactable, k.enabled) << k.pwd;
        EXPECT_EQ(c->password->color(), k.enabled ? engine::Color::Black() : engine::Color::Red());
    }
    // Requests from the launch must be over first, or the idle check after the press could fail
    // because of them.
    ASSERT_TRUE(until([&] { return idle(); }));
    c->GotoSignIn();
    c->txtSignInEmail->setText("ann@example.org");
    // Three spaces are treated like an empty password and lead to the same popup.
    c->ipfSignInPwd->setText("   ");
    press(nullptr, "SignInButton");
    // Checked right after the press with no frame in between, so a request sent by it would not
    // have had frames to complete.
    EXPECT_TRUE(idle()) << "nothing sent";
    EXPECT_EQ(popup(c), "Error Message | Email or Password is null");
    EXPECT_NE(c->log.find("[SignIn_Click] Email or Pwd is null"), std::string::npos) << c->log;
}

TEST_F(AccountPagePeer, AWrongPasswordShowsThePopupLogsTheErrorAndKeepsTheEmail) {
    ASSERT_TRUE(peertest::Peers());
    AuthController* c = launch();
    signUp(c, "bo@example.org", "Bo");
    // Signing up leaves the player signed in, so the wrong password is tried from a signed-out
    // state.
    c->Logout_Click();
    ASSERT_TRUE(signIn(c, "bo@example.org", "wrongpass"));
    EXPECT_EQ(
        popup(c),
        "Error Message | SigninAsync encountered an error.\n Please check log for more detail.");
    // The popup text is general; the reason given by the server is found only in the log.
    EXPECT_NE(c->log.find("SigninAsync encountered an error: INVALID_PASSWORD"), std::string::npos)
        << c->log;
    // A refused sign-in still leaves the typed address in the profile, while the signed-in flag
    // stays off.
    EXPECT_EQ(SaveData::Instance().email, "bo@example.org");
    EXPECT_FALSE(SaveData::Instance().logedin);
    c->Log_Click();
    frames(1);
    EXPECT_TRUE(active(c->PanelLog));
    EXPECT_EQ(c->txtLog->text, c->log);
}

TEST_F(AccountPagePeer, RememberMeKeepsTheSessionAcrossALaunchAndSignOutEndsIt) {
    ASSERT_TRUE(peertest::Peers());
    AuthController* c = launch();
    signUp(c, "cy@example.org", "Cy");
    c->Logout_Click();
    // The first change notification is the toggle taking its place: nothing is stored.
    c->toggleRememberMe->setIsOn(false);
    EXPECT_FALSE(PlayerPrefs::HasKey(Utils::REMEMBER_ME));
    // The second change is the first to be stored. Skipping the earlier one would leave the
    // preference unset here.
    c->toggleRememberMe->setIsOn(true);
    EXPECT_EQ(PlayerPrefs::GetInt(Utils::REMEMBER_ME), 1);
    ASSERT_TRUE(signIn(c, "cy@example.org", "secret12"));
    ASSERT_TRUE(SaveData::Instance().logedin);
    EXPECT_EQ(PlayerPrefs::GetString("Email"), "cy@example.org");

    c = relaunch();
    ASSERT_TRUE(c);
    // No sign-in is made after the relaunch, so the user can only come from what was kept on disk.
    // Waiting for idle as well lets the requests that follow the restore finish before the name is
    // read.
    ASSERT_TRUE(until([&] { return c->auth && c->auth->CurrentUser() && idle(); }));
    EXPECT_EQ(c->auth->CurrentUser()->Email, "cy@example.org");
    EXPECT_EQ(c->usernamenew->text, "Cy");
    EXPECT_FALSE(active(c->PanelLoading));

    c->Setting_Click();
    EXPECT_TRUE(active(c->btnLogout));
    EXPECT_TRUE(active(c->BtnChangePassword));
    c->Logout_Click();
    // Signing out puts the placeholder name back on the page.
    EXPECT_EQ(c->txtSignedUsername->text, "User Name");
    c = relaunch();
    // An idle client alone would prove little just after a launch. Thirty frames give an unwanted
    // restore time to begin, and the wait then lets it finish.
    frames(30);
    ASSERT_TRUE(until([&] { return idle(); }));
    EXPECT_FALSE(c->auth->CurrentUser()) << "signed out stays signed out";
    EXPECT_FALSE(SaveData::Instance().logedin);
}

TEST_F(AccountPagePeer, PasswordResetAndAChangeWhoseOkSignsOut) {
    ASSERT_TRUE(peertest::Peers());
    AuthController* c = launch();
    signUp(c, "di@example.org", "Di");
    c->ForgotPassword_Click();
    // An empty address is answered at once by the popup, so no wait is needed.
    c->ipfResetPassword->setText("");
    c->SendPasswordResetEmail();
    EXPECT_EQ(popup(c), "Information | Email can't be empty");
    c->ipfResetPassword->setText("di@example.org");
    c->SendPasswordResetEmail();
    // prevAction tells which action the open popup belongs to. OK_Click comes only after it is
    // set, and here it closes the reset panel.
    ASSERT_TRUE(until([&] { return c->prevAction == Utils::RESET_PASS; }));
    EXPECT_EQ(popup(c), "Information | Password reset email sent successfully.");
    c->OK_Click();
    EXPECT_FALSE(active(c->PanelResetPassword));
    // The code listed by the emulator shows that the request reached it, beyond what the popup
    // claims.
    EXPECT_NE(peertest::OobCodesFor("di@example.org").find("PASSWORD_RESET"), std::string::npos);

    c->ChangePassword_Click();
    c->ipfNewPassword->setText("newsecret1");
    // The two entries differ in the last character only; the mismatch is reported without waiting
    // for a server.
    c->ipfConfirmPassword->setText("newsecret2");
    c->SetPassword();
    EXPECT_EQ(popup(c), "Password Error | Passwords do not match");
    c->ipfConfirmPassword->setText("newsecret1");
    c->SetPassword();
    ASSERT_TRUE(until([&] { return c->prevAction == Utils::CHANGE_PASS; }));
    EXPECT_EQ(popup(c), "Information | Password updated successfully.");
    // After a password change the same OK button signs the player out and returns to the sign-in
    // panel.
    c->OK_Click();
    EXPECT_FALSE(c->auth->CurrentUser());
    EXPECT_EQ(PlayerPrefs::GetInt(Utils::LOGGED), Utils::NONE);
    EXPECT_TRUE(active(c->PanelSignIn));
    // Signing in again with the new password proves that the account itself changed, not just the
    // page.
    ASSERT_TRUE(signIn(c, "di@example.org", "newsecret1"));
    EXPECT_TRUE(c->auth->CurrentUser());
}

TEST_F(AccountPagePeer, PhoneSignInWithTheCodeTheEmulatorSent) {
    ASSERT_TRUE(peertest::Peers());
    AuthController* c = launch();
    c->PhoneSignIn_Click();
    c->txtPhoneNumber->setText("+15555550123");
    c->PhoneGetVerificationCode_Click();
    // The label changes straight after the click, before the verification id has arrived.
    EXPECT_EQ(c->txtBtnGetCode->text, "Resend Verification Code");
    // The id is empty until the answer comes. It must be filled before the log search, because an
    // empty text is found in every string, and before the code is verified.
    ASSERT_TRUE(until([&] { return !c->phoneId.empty(); }));
    EXPECT_EQ(c->log.find(c->phoneId), std::string::npos) << "the verification id is not logged";
    c->txtCodeNumber->setText(peertest::LatestPhoneCode("+15555550123"));
    c->PhoneVerifyCode_Click();
    // The stored login kind becomes PH here, where an email sign-up stores EM.
    ASSERT_TRUE(until([&] { return PlayerPrefs::GetInt(Utils::LOGGED) == Utils::PH; }));
    EXPECT_EQ(c->txtSignedUsername->text, "+15555550123");
    EXPECT_TRUE(active(c->PanelSigned));
    EXPECT_FALSE(active(c->PanelPhoneSignIn));
    EXPECT_NE(c->log.find("User signed in successfully: +15555550123 (ProviderID = phone)"),
              std::string::npos)
        << c->log;
}

}  // namespace
