// FirebaseAuth — the account service's REST protocol, spoken by our own client.
//
// E-mail and password accounts, phone numbers with an SMS code, the profile (display name, photo
// address), password reset and change, e-mail verification, re-authentication and sign-out, over
// the "accounts:..." calls of the identity service and the token service's refresh call. Every
// operation reports once through its callback on the main thread: Completed, or Failed with the
// service's own error text ("INVALID_PASSWORD", "EMAIL_EXISTS" ...), or Canceled when the account
// it worked on was signed out meanwhile.
//
//   auth.SignInWithEmailAndPassword(email, pwd, [&](const TaskResult& r) {
//       if (r.ok()) Use(auth.CurrentUser()->UserId);
//   });
//
// After any sign-in the profile is read back with "accounts:lookup", so CurrentUser() holds what
// the service keeps. The password is sent and never kept; the refresh token is what a caller keeps
// to sign in again later (SignInWithRefreshToken). GetIdToken() refreshes the ID token first when
// it has less than five minutes left (tokens last an hour), so database calls never carry a stale
// one. Phone sign-in needs a reCAPTCHA token on a real project, which a desktop client cannot get:
// it works against the emulator and fails with a plain message elsewhere.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/firebase/AuthEndpoints.h"
#include "platform/rest/RestClient.h"

namespace platform::firebase {

enum class TaskStatus { Completed, Canceled, Failed };

struct TaskResult {
    TaskStatus status = TaskStatus::Failed;
    std::string error;
    bool ok() const { return status == TaskStatus::Completed; }
};

using TaskCallback = std::function<void(const TaskResult&)>;

struct FirebaseUser {
    std::string UserId;
    std::string Email;
    std::string DisplayName;
    std::string PhotoUrl;
    std::string PhoneNumber;
    std::string ProviderId;  // "password", "phone"
};

inline constexpr const char* kPhoneOnRealProject =
    "Phone sign-in needs a reCAPTCHA token, which this desktop game cannot obtain";

class FirebaseAuth {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit FirebaseAuth(AuthEndpoints endpoints, http::HttpClient* http = nullptr,
                          Clock clock = {});
    FirebaseAuth(const FirebaseAuth&) = delete;
    FirebaseAuth& operator=(const FirebaseAuth&) = delete;

    bool configured() const { return endpoints_.configured(); }
    const FirebaseUser* CurrentUser() const { return signedIn_ ? &user_ : nullptr; }
    const std::string& refreshToken() const { return refreshToken_; }
    // Called after every change of the signed-in account (sign-in, sign-out).
    std::function<void()> StateChanged;

    void CreateUserWithEmailAndPassword(const std::string& email, const std::string& password,
                                        TaskCallback done);
    void SignInWithEmailAndPassword(const std::string& email, const std::string& password,
                                    TaskCallback done);
    void SignInWithRefreshToken(const std::string& refreshToken, TaskCallback done);
    void UpdateUserProfile(const std::string& displayName, const std::string& photoUrl,
                           TaskCallback done);
    void SendPasswordResetEmail(const std::string& email, TaskCallback done);
    void SendEmailVerification(TaskCallback done);
    void Reauthenticate(const std::string& email, const std::string& password, TaskCallback done);
    void UpdatePassword(const std::string& newPassword, TaskCallback done);
    // Sends the SMS; the callback gets the verification id ("sessionInfo") on success.
    void VerifyPhoneNumber(const std::string& phoneNumber,
                           std::function<void(const TaskResult&, const std::string&)> done);
    void SignInWithPhoneCode(const std::string& verificationId, const std::string& code,
                             TaskCallback done);
    void SignOut();

    // A valid ID token of the signed-in account, refreshed first when it runs out within five
    // minutes; nothing when signed out or when the refresh fails.
    void GetIdToken(std::function<void(std::optional<std::string>)> done);

  private:
    using Json = nlohmann::ordered_json;
    void call(const std::string& operation, const Json& body,
              std::function<void(const Json&)> onAnswer, TaskCallback onFailure);
    // Takes the tokens of a sign-in answer, reads the profile, then reports.
    void adoptSignIn(const std::string& idToken, const std::string& refreshToken,
                     long expiresInSeconds, TaskCallback done);
    void lookup(std::uint64_t generation, TaskCallback done);
    void takeTokens(const Json& answer);
    TaskCallback guarded(TaskCallback done);

    AuthEndpoints endpoints_;
    rest::RestClient rest_;
    Clock clock_;
    bool signedIn_ = false;
    FirebaseUser user_;
    std::string idToken_;
    std::string refreshToken_;
    std::chrono::system_clock::time_point expiresAt_{};
    // Counts sign-ins and sign-outs: an answer that arrives for an earlier account is Canceled.
    std::uint64_t generation_ = 0;
    // Answers that arrive after this object is gone find their token expired and do nothing.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace platform::firebase
