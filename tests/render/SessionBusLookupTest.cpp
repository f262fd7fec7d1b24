// The window's start asks libdbus for the session bus only where it can be found or launched:
// elsewhere the game names an address libdbus rejects at once, instead of a fork of the game.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/render/detail/SessionBusLookup.h"

using engine::SessionBusLookup;
namespace fs = std::filesystem;

namespace {

// A folder with a bus socket in "run", a dbus-launch in "bin" and nothing in "empty".
struct Desktop {
    fs::path root = fs::temp_directory_path() / ("lanerush-bus-" + std::to_string(::getpid()));
    std::string run = (root / "run").string(), bin = (root / "bin").string(),
                empty = (root / "empty").string();
    int socket = -1;

    Desktop() {
        for (const auto& d : {run, bin, empty}) fs::create_directories(d);
        std::ofstream(bin + "/dbus-launch") << "#!/bin/sh\n";
        fs::permissions(bin + "/dbus-launch", fs::perms::owner_all);
        socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = run + "/bus";
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
            ADD_FAILURE() << "no socket at " << path;
    }
    ~Desktop() {
        ::close(socket);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// Sets or unsets a variable for a test's time.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(SessionBusLookup, CannotBeFoundOnlyWithoutAddressSocketOrLauncher) {
    const Desktop d;
    const std::string withLauncher = d.empty + ":" + d.bin;
    struct Case {
        const char *address, *runtimeDir, *path;
        bool cannot;
    } cases[] = {
        {nullptr, nullptr, nullptr, true},
        {"", d.empty.c_str(), d.empty.c_str(), true},
        {"unix:path=/run/user/1000/bus", nullptr, nullptr, false},  // named
        {nullptr, d.run.c_str(), nullptr, false},                   // the runtime folder's bus
        {nullptr, d.empty.c_str(), withLauncher.c_str(), false},    // launched
        {nullptr, d.bin.c_str(), d.run.c_str(), true},  // neither a socket nor a launcher
    };
    for (const Case& c : cases)
        EXPECT_EQ(SessionBusLookup::CannotBeFound(c.address, c.runtimeDir, c.path), c.cannot)
            << (c.address ? c.address : "-") << " " << (c.runtimeDir ? c.runtimeDir : "-") << " "
            << (c.path ? c.path : "-");
}

TEST(SessionBusLookup, NamesARejectedAddressOnlyWhereNoBusCanBeFound) {
    const Desktop d;
    const ScopedVariable runtime("XDG_RUNTIME_DIR", d.empty.c_str()), path("PATH", d.empty.c_str());
    {
        const ScopedVariable none("DBUS_SESSION_BUS_ADDRESS", nullptr);
        EXPECT_TRUE(SessionBusLookup::SkipWhereNoneCanBeFound());
        EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
    }
    const ScopedVariable named("DBUS_SESSION_BUS_ADDRESS", "unix:path=/somewhere");
    EXPECT_FALSE(SessionBusLookup::SkipWhereNoneCanBeFound());
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/somewhere");
}
