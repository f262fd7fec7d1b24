#include "engine/render/detail/SessionBusLookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace engine {

namespace {

constexpr const char* kAddress = "DBUS_SESSION_BUS_ADDRESS";

bool IsSocket(const std::string& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

bool OnPath(std::string_view path, const char* program) {
    while (!path.empty()) {
        const std::size_t colon = path.find(':');
        const std::string_view dir = path.substr(0, colon);
        // An empty entry is the current folder, as the shell reads it.
        const std::string file =
            (dir.empty() ? std::string(".") : std::string(dir)) + "/" + program;
        if (::access(file.c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) break;
        path.remove_prefix(colon + 1);
    }
    return false;
}

}  // namespace

bool SessionBusLookup::CannotBeFound(const char* address, const char* runtimeDir,
                                     const char* path) {
    if (address && *address) return false;
    if (runtimeDir && *runtimeDir && IsSocket(std::string(runtimeDir) + "/bus")) return false;
    return !(path && OnPath(path, "dbus-launch"));
}

bool SessionBusLookup::SkipWhereNoneCanBeFound() {
    if (!CannotBeFound(std::getenv(kAddress), std::getenv("XDG_RUNTIME_DIR"), std::getenv("PATH")))
        return false;
    // Overwriting has to be on: the variable may exist but be empty, which CannotBeFound treats as
    // unset, and without the flag setenv would keep the empty value and still return 0.
    return ::setenv(kAddress, "disabled:", 1) == 0;
}

}  // namespace engine
