// The account service's REST client against the real authentication emulator.
#include "platform/firebase/FirebaseAuth.h"

#include <nlohmann/json.hpp>

#include "tests/peers/Peers.h"

namespace {

using platform::firebase::AuthEndpoints;
using platform::firebase::FirebaseAuth;
using platform::firebase::TaskResult;
using platform::firebase::TaskStatus;

// Turns the client's callback interface into blocking steps: a test hands an operation to run,
// which pumps engine frames until the answer arrives. The base fixture is constructed first, so
// old accounts are already deleted when the client member is built.
class AuthPeer : public peertest::OnlineFixture {
  protected:
    // Without peers, the client is built from empty settings, so construction never dereferences a
    // null Peers(); the ASSERT that opens each test then ends it.
    AuthPeer()
        : auth(AuthEndpoints::FromSettings(peertest::Peers() ? peertest::Peers()->settings
                                                             : platform::Settings{})) {}
    // Starts the operation with a callback that stores its result, then runs frames until one is
    // stored. If none arrives in time, the test is marked failed and a default TaskResult is
    // returned, so the caller can continue without reading an empty optional.
    TaskResult run(const std::function<void(platform::firebase::TaskCallback)>& op) {
        std::optional<TaskResult> result;
        op([&](const TaskResult& r) { result = r; });
        EXPECT_TRUE(until([&] { return result.has_value(); }));
        return result.value_or(TaskResult{});
    }
    FirebaseAuth auth;
};

TEST_F(AuthPeer, SignUpSignInAndProfileRoundTrip) {
    ASSERT_TRUE(peertest::Peers());
    auto r = run(
        [&](auto cb) { auth.CreateUserWithEmailAndPassword("ann@example.org", "secret12", cb); });
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_TRUE(auth.CurrentUser());
    const std::string id = auth.CurrentUser()->UserId;
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(auth.CurrentUser()->Email, "ann@example.org");
    r = run([&](auto cb) { auth.UpdateUserProfile("Ann", "", cb); });
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(auth.CurrentUser()->DisplayName, "Ann");

    // Dropping the current user here means the name checked after the next sign-in has to come
    // from the service, not from what UpdateUserProfile left in the client.
    auth.SignOut();
    EXPECT_FALSE(auth.CurrentUser());
    r = run([&](auto cb) { auth.SignInWithEmailAndPassword("ann@example.org", "secret12", cb); });
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(auth.CurrentUser()->UserId, id);
    EXPECT_EQ(auth.CurrentUser()->DisplayName, "Ann") << "read back with accounts:lookup";

    // A later launch signs in with the kept refresh token alone.
    const std::string kept = auth.refreshToken();
    // A second client object that is given only the endpoints and the token, so the id and e-mail
    // it reports cannot be left over from the members of auth.
    FirebaseAuth later(AuthEndpoints::FromSettings(peertest::Peers()->settings));
    r = run([&](auto cb) { later.SignInWithRefreshToken(kept, cb); });
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(later.CurrentUser()->UserId, id);
    EXPECT_EQ(later.CurrentUser()->Email, "ann@example.org");
}

TEST_F(AuthPeer, FailuresCarryTheServiceErrorText) {
    ASSERT_TRUE(peertest::Peers());
    ASSERT_TRUE(run([&](auto cb) {
                    auth.CreateUserWithEmailAndPassword("bo@example.org", "secret12", cb);
                }).ok());
    // Creating an account also signs it in. Without this sign-out, the check in the loop that
    // nobody is signed in would fail for every case.
    auth.SignOut();
    struct Case {
        std::string name;
        std::function<void(platform::firebase::TaskCallback)> op;
        std::string error;
    };
    // The cases share one account and one client. Each operation is expected to fail, so none
    // changes the state the next one starts from.
    const Case cases[] = {
        {"wrong password",
         [&](auto cb) { auth.SignInWithEmailAndPassword("bo@example.org", "wrong123", cb); },
         "INVALID_PASSWORD"},
        {"unknown account",
         [&](auto cb) { auth.SignInWithEmailAndPassword("no@example.org", "secret12", cb); },
         "EMAIL_NOT_FOUND"},
        {"taken e-mail",
         [&](auto cb) { auth.CreateUserWithEmailAndPassword("bo@example.org", "secret12", cb); },
         "EMAIL_EXISTS"},
        {"bad refresh token", [&](auto cb) { auth.SignInWithRefreshToken("nonsense", cb); },
         "INVALID_REFRESH_TOKEN"},
    };
    for (const Case& c : cases) {
        const TaskResult r = run(c.op);
        EXPECT_EQ(r.status, TaskStatus::Failed) << c.name;
        // A substring match, so the client may put other text around the service's error code.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
        EXPECT_FALSE(auth.CurrentUser()) << c.name;
    }
}

TEST_F(AuthPeer, PasswordResetChangeAndVerification) {
    ASSERT_TRUE(peertest::Peers());
    ASSERT_TRUE(run([&](auto cb) {
                    auth.CreateUserWithEmailAndPassword("cy@example.org", "secret12", cb);
                }).ok());
    // The order of these two requests matters, because the codes are checked by index below: the
    // reset is entry 0 and the verification entry 1. SendEmailVerification takes no address and
    // works on the signed-in user, so it has to come before SignOut.
    ASSERT_TRUE(run([&](auto cb) { auth.SendPasswordResetEmail("cy@example.org", cb); }).ok());
    ASSERT_TRUE(run([&](auto cb) { auth.SendEmailVerification(cb); }).ok());
    const auto codes = nlohmann::json::parse(peertest::OobCodesFor("cy@example.org"));
    // Has to be an ASSERT, since the next lines index entries 0 and 1.
    ASSERT_EQ(codes.size(), 2u) << codes.dump();
    EXPECT_EQ(codes[0]["requestType"], "PASSWORD_RESET");
    EXPECT_EQ(codes[1]["requestType"], "VERIFY_EMAIL");

    ASSERT_TRUE(run([&](auto cb) { auth.Reauthenticate("cy@example.org", "secret12", cb); }).ok());
    ASSERT_TRUE(run([&](auto cb) { auth.UpdatePassword("another12", cb); }).ok());
    auth.SignOut();
    // Both halves are needed: the old password must be refused and the new one accepted, which
    // shows that the change replaced the password on the server.
    EXPECT_FALSE(run([&](auto cb) {
                     auth.SignInWithEmailAndPassword("cy@example.org", "secret12", cb);
                 }).ok());
    EXPECT_TRUE(run([&](auto cb) {
                    auth.SignInWithEmailAndPassword("cy@example.org", "another12", cb);
                }).ok());
}

TEST_F(AuthPeer, PhoneSignInWithTheEmulatorsCode) {
    ASSERT_TRUE(peertest::Peers());
    std::optional<TaskResult> sent;
    std::string verificationId;
    // This callback also delivers the verification id, so it does not fit run(), and the waiting
    // is done by hand with the same until loop.
    auth.VerifyPhoneNumber("+15555550100", [&](const TaskResult& r, const std::string& id) {
        sent = r;
        verificationId = id;
    });
    ASSERT_TRUE(until([&] { return sent.has_value(); }));
    ASSERT_TRUE(sent->ok()) << sent->error;
    const std::string code = peertest::LatestPhoneCode("+15555550100");
    ASSERT_FALSE(code.empty());
    // The wrong code must differ from the real one: if the emulator issued "000000" the test tries
    // "111111", otherwise it tries "000000". The refused attempt must leave the verification id
    // usable, because the next sign-in passes the same one.
    EXPECT_FALSE(run([&](auto cb) {
                     auth.SignInWithPhoneCode(verificationId,
                                              "000000" == code ? "111111" : "000000", cb);
                 }).ok());
    const auto r = run([&](auto cb) { auth.SignInWithPhoneCode(verificationId, code, cb); });
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(auth.CurrentUser()->PhoneNumber, "+15555550100");
    EXPECT_EQ(auth.CurrentUser()->ProviderId, "phone");
}

}  // namespace
