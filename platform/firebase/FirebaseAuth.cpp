/*
 * Runs account operations over REST and holds the resulting session: user, ID token, refresh token
 * and expiry. Each sign-in hands its answer to adoptSignIn(), which stores the tokens and calls
 * lookup(); only a successful lookup sets signedIn_ and fires StateChanged. Requests go through
 * call(), which turns transport errors into failed results. generation_ rises at each adopted
 * sign-in and each sign-out, and answers that update an existing session compare it with the value
 * they captured, so a stale one cannot alter a newer session.
 */
#include "platform/firebase/FirebaseAuth.h"

namespace platform::firebase {
namespace {

using Json = nlohmann::ordered_json;

// A missing key, a value that is not a string and an answer that is not an object all give "", so
// callers need one test for a malformed answer.
std::string Text(const Json& j, const char* key) {
    if (!j.is_object()) return {};
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// Reads a lifetime sent as a decimal string: "3600" builds up as 3, 36, 360, 3600. A missing,
// empty or non-digit value gives one hour. The limit is tested before each multiplication, so v
// never passes 10000009 and cannot overflow; a longer number also gives one hour.
long Seconds(const Json& j, const char* key) {
    const std::string s = Text(j, key);
    long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9' || v > 1'000'000) return 3600;
        v = v * 10 + (c - '0');
    }
    return s.empty() ? 3600 : v;
}

TaskResult Failed(std::string error) {
    return {TaskStatus::Failed, std::move(error)};
}
const TaskResult kDone{TaskStatus::Completed, {}};
const TaskResult kCanceled{TaskStatus::Canceled, "the account was signed out meanwhile"};

}  // namespace

FirebaseAuth::FirebaseAuth(AuthEndpoints endpoints, http::HttpClient* http, Clock clock)
    : endpoints_(std::move(endpoints)), rest_(http), clock_(std::move(clock)) {
    // Expiry is both computed and tested with this clock, so a supplied one controls when tokens
    // are refreshed.
    if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
}

// Lets callers pass an empty callback while the code below calls done without testing it.
TaskCallback FirebaseAuth::guarded(TaskCallback done) {
    return [done = std::move(done)](const TaskResult& r) {
        if (done) done(r);
    };
}

void FirebaseAuth::call(const std::string& operation, const Json& body,
                        std::function<void(const Json&)> onAnswer, TaskCallback onFailure) {
    // Here onFailure runs before call() returns, so a caller's callback can fire inside the method
    // it called.
    if (!configured()) return onFailure(Failed("no online service is configured"));
    // An answer can arrive after this object is gone, so the handlers hold only a weak reference
    // to life_. Once that has expired neither callback runs, and the this captured inside them is
    // not touched.
    std::weak_ptr<int> life = life_;
    rest_
        .Post(operation == "token" ? endpoints_.TokenUrl() : endpoints_.AccountsUrl(operation),
              body)
        .Then([life, onAnswer](const Json& answer) {
            if (!life.expired()) onAnswer(answer);
        })
        .Catch([life, onFailure](const rest::RestError& e) {
            if (!life.expired()) onFailure(Failed(e.message));
        });
}

// The token endpoint answers in snake_case and the accounts endpoints in camelCase, so both
// spellings are read. A token absent from the answer leaves the stored one in place.
void FirebaseAuth::takeTokens(const Json& a) {
    if (auto t = Text(a, "idToken"); !t.empty()) idToken_ = t;
    if (auto t = Text(a, "id_token"); !t.empty()) idToken_ = t;
    if (auto t = Text(a, "refreshToken"); !t.empty()) refreshToken_ = t;
    if (auto t = Text(a, "refresh_token"); !t.empty()) refreshToken_ = t;
    const long seconds =
        a.contains("expires_in") ? Seconds(a, "expires_in") : Seconds(a, "expiresIn");
    expiresAt_ = clock_() + std::chrono::seconds(seconds);
}

void FirebaseAuth::adoptSignIn(const std::string& idToken, const std::string& refreshToken,
                               long expiresInSeconds, TaskCallback done) {
    // Returns before any state changes, so a malformed answer leaves the current session as it
    // was.
    if (idToken.empty()) return done(Failed("the answer holds no token"));
    // From here on, answers that captured the previous generation are stale. The tokens must be
    // stored before lookup(), which sends idToken_.
    const std::uint64_t generation = ++generation_;
    idToken_ = idToken;
    refreshToken_ = refreshToken;
    expiresAt_ = clock_() + std::chrono::seconds(expiresInSeconds);
    lookup(generation, std::move(done));
}

void FirebaseAuth::lookup(std::uint64_t generation, TaskCallback done) {
    call(
        "accounts:lookup", Json{{"idToken", idToken_}},
        [this, generation, done](const Json& answer) {
            // If this lookup captured 4 and SignOut() has since made it 5, the answer is dropped
            // instead of signing the user back in.
            if (generation != generation_) return done(kCanceled);
            const auto& users = answer.is_object() ? answer.value("users", Json::array()) : Json();
            if (!users.is_array() || users.empty() || !users[0].is_object())
                return done(Failed("the account was not found"));
            const Json& u = users[0];
            user_ =
                FirebaseUser{Text(u, "localId"),  Text(u, "email"),       Text(u, "displayName"),
                             Text(u, "photoUrl"), Text(u, "phoneNumber"), "password"};
            // ProviderId starts as "password" and is replaced by the first listed provider, if
            // there is one.
            if (auto providers = u.value("providerUserInfo", Json::array());
                providers.is_array() && !providers.empty() && providers[0].is_object())
                user_.ProviderId = Text(providers[0], "providerId");
            // The user is filled in before the flag is set, and both before StateChanged, so a
            // listener sees the finished session. done comes last.
            signedIn_ = true;
            if (StateChanged) StateChanged();
            done(kDone);
        },
        done);
}

// Creating an account also signs it in, replacing any session held before.
void FirebaseAuth::CreateUserWithEmailAndPassword(const std::string& email,
                                                  const std::string& password, TaskCallback done) {
    done = guarded(std::move(done));
    call(
        "accounts:signUp",
        Json{{"email", email}, {"password", password}, {"returnSecureToken", true}},
        [this, done](const Json& a) {
            adoptSignIn(Text(a, "idToken"), Text(a, "refreshToken"), Seconds(a, "expiresIn"), done);
        },
        done);
}

void FirebaseAuth::SignInWithEmailAndPassword(const std::string& email, const std::string& password,
                                              TaskCallback done) {
    done = guarded(std::move(done));
    call(
        "accounts:signInWithPassword",
        Json{{"email", email}, {"password", password}, {"returnSecureToken", true}},
        [this, done](const Json& a) {
            adoptSignIn(Text(a, "idToken"), Text(a, "refreshToken"), Seconds(a, "expiresIn"), done);
        },
        done);
}

// Restores a session from a kept token. Unlike the other sign-ins, its answer uses the snake_case
// names.
void FirebaseAuth::SignInWithRefreshToken(const std::string& refreshToken, TaskCallback done) {
    done = guarded(std::move(done));
    if (refreshToken.empty()) return done(Failed("no refresh token"));
    call(
        "token", Json{{"grant_type", "refresh_token"}, {"refresh_token", refreshToken}},
        [this, done](const Json& a) {
            adoptSignIn(Text(a, "id_token"), Text(a, "refresh_token"), Seconds(a, "expires_in"),
                        done);
        },
        done);
}

void FirebaseAuth::UpdateUserProfile(const std::string& displayName, const std::string& photoUrl,
                                     TaskCallback done) {
    done = guarded(std::move(done));
    if (!signedIn_) return done(Failed("not signed in"));
    const std::uint64_t generation = generation_;
    Json body{{"idToken", idToken_}, {"displayName", displayName}, {"returnSecureToken", true}};
    // An empty photoUrl is not sent, and the stored one changes only when the answer names a
    // photo.
    if (!photoUrl.empty()) body["photoUrl"] = photoUrl;
    call(
        "accounts:update", body,
        [this, generation, done](const Json& a) {
            if (generation != generation_) return done(kCanceled);
            // The answer may carry fresh tokens, which replace the stored ones without starting a
            // new generation.
            takeTokens(a);
            user_.DisplayName = Text(a, "displayName");
            if (auto p = Text(a, "photoUrl"); !p.empty()) user_.PhotoUrl = p;
            done(kDone);
        },
        done);
}

void FirebaseAuth::SendPasswordResetEmail(const std::string& email, TaskCallback done) {
    done = guarded(std::move(done));
    call(
        "accounts:sendOobCode", Json{{"requestType", "PASSWORD_RESET"}, {"email", email}},
        [done](const Json&) { done(kDone); }, done);
}

void FirebaseAuth::SendEmailVerification(TaskCallback done) {
    done = guarded(std::move(done));
    if (!signedIn_) return done(Failed("not signed in"));
    call(
        "accounts:sendOobCode", Json{{"requestType", "VERIFY_EMAIL"}, {"idToken", idToken_}},
        [done](const Json&) { done(kDone); }, done);
}

// Proves the password again without starting a new session: the generation stays, StateChanged is
// not fired and user_ is not read again. Only the tokens are renewed.
void FirebaseAuth::Reauthenticate(const std::string& email, const std::string& password,
                                  TaskCallback done) {
    done = guarded(std::move(done));
    if (!signedIn_) return done(Failed("not signed in"));
    const std::string expectedId = user_.UserId;
    const std::uint64_t generation = generation_;
    call(
        "accounts:signInWithPassword",
        Json{{"email", email}, {"password", password}, {"returnSecureToken", true}},
        [this, generation, expectedId, done](const Json& a) {
            if (generation != generation_) return done(kCanceled);
            // Must come before takeTokens(), or valid credentials for a different account would
            // put its tokens under the present user.
            if (Text(a, "localId") != expectedId)
                return done(Failed("the credential belongs to another account"));
            takeTokens(a);
            done(kDone);
        },
        done);
}

// Stays in the same session: tokens in the answer replace the stored ones, so later calls use
// those issued with the new password.
void FirebaseAuth::UpdatePassword(const std::string& newPassword, TaskCallback done) {
    done = guarded(std::move(done));
    if (!signedIn_) return done(Failed("not signed in"));
    const std::uint64_t generation = generation_;
    call(
        "accounts:update",
        Json{{"idToken", idToken_}, {"password", newPassword}, {"returnSecureToken", true}},
        [this, generation, done](const Json& a) {
            if (generation != generation_) return done(kCanceled);
            takeTokens(a);
            done(kDone);
        },
        done);
}

void FirebaseAuth::VerifyPhoneNumber(
    const std::string& phoneNumber,
    std::function<void(const TaskResult&, const std::string&)> done) {
    if (!done) return;
    // Phone codes are requested only from the emulator. With nothing configured this test is
    // passed over, and call() reports that reason instead.
    if (configured() && !endpoints_.emulated()) return done(Failed(kPhoneOnRealProject), "");
    call(
        "accounts:sendVerificationCode", Json{{"phoneNumber", phoneNumber}},
        [done](const Json& a) {
            const std::string id = Text(a, "sessionInfo");
            // The id is what SignInWithPhoneCode() needs, so an answer without one counts as a
            // failure.
            if (id.empty()) return done(Failed("the answer holds no verification id"), "");
            done(kDone, id);
        },
        [done](const TaskResult& r) { done(r, ""); });
}

void FirebaseAuth::SignInWithPhoneCode(const std::string& verificationId, const std::string& code,
                                       TaskCallback done) {
    done = guarded(std::move(done));
    if (verificationId.empty()) return done(Failed("no verification code was requested"));
    call(
        "accounts:signInWithPhoneNumber", Json{{"sessionInfo", verificationId}, {"code", code}},
        [this, done](const Json& a) {
            adoptSignIn(Text(a, "idToken"), Text(a, "refreshToken"), Seconds(a, "expiresIn"), done);
        },
        done);
}

void FirebaseAuth::SignOut() {
    const bool was = signedIn_;
    // Raised even when nobody is signed in, so a sign-in still waiting for its lookup is canceled
    // too.
    ++generation_;
    signedIn_ = false;
    user_ = {};
    idToken_.clear();
    refreshToken_.clear();
    // The state is cleared first, so a listener already sees the signed-out account. was keeps a
    // second SignOut() from notifying again.
    if (was && StateChanged) StateChanged();
}

// Gives the caller a token it can use now, or nothing. A failed refresh yields nothing but leaves
// the session signed in, so a later call can try again.
void FirebaseAuth::GetIdToken(std::function<void(std::optional<std::string>)> done) {
    if (!done) return;
    if (!signedIn_) return done(std::nullopt);
    // The five-minute margin leaves time to use the token before it expires: one issued for 3600
    // seconds is reused for its first 55 minutes, then exchanged. On this path done runs before
    // the method returns.
    if (expiresAt_ - clock_() > std::chrono::minutes(5)) return done(idToken_);
    const std::uint64_t generation = generation_;
    call(
        "token", Json{{"grant_type", "refresh_token"}, {"refresh_token", refreshToken_}},
        [this, generation, done](const Json& a) {
            // Tested before takeTokens(), so an answer for an ended session cannot put tokens back
            // after SignOut() cleared them.
            if (generation != generation_ || Text(a, "id_token").empty()) return done(std::nullopt);
            takeTokens(a);
            done(idToken_);
        },
        [done](const TaskResult&) { done(std::nullopt); });
}

}  // namespace platform::firebase
