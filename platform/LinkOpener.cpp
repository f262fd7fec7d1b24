#include "platform/LinkOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace platform {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Printable ASCII without blanks: what a link in a settings file or a promotion document holds.
// This also keeps the address from ever looking like an option to the program that opens it.
bool IsPlainLinkText(std::string_view url) {
    return std::all_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7F;
    });
}

bool IsPackageName(std::string_view id) {
    return !id.empty() && id.size() <= 255 && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
}

// An http(s) address must name a host: something other than "/", "?" or "#" right after "//".
bool HasHost(std::string_view afterScheme) {
    return !afterScheme.empty() && afterScheme.front() != '/' && afterScheme.front() != '?' &&
           afterScheme.front() != '#' && afterScheme.front() != '@' && afterScheme.front() != ':';
}

}  // namespace

std::optional<std::string> ResolveOutboundLink(std::string_view url) {
    if (url.empty() || url.size() > 4096 || !IsPlainLinkText(url)) return std::nullopt;
    for (std::string_view scheme : {std::string_view("https://"), std::string_view("http://")}) {
        if (StartsWithNoCase(url, scheme))
            return HasHost(url.substr(scheme.size())) ? std::optional<std::string>(url)
                                                      : std::nullopt;
    }
    constexpr std::string_view kMarket = "market://details?id=";
    if (StartsWithNoCase(url, kMarket) && IsPackageName(url.substr(kMarket.size())))
        return std::string(kStoreWebPage) + std::string(url.substr(kMarket.size()));
    return std::nullopt;
}

bool DesktopLinkOpener::Open(const std::string& url) {
    // Everything the child needs is prepared before fork: after it only exec and _exit run.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};

    // Two forks: the middle child exits at once and is reaped here, so the browser launcher is
    // adopted by init and never lingers as a zombie of the game.
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        const pid_t launcher = ::fork();
        if (launcher == 0) {
            ::execvp(argv[0], argv);
            ::_exit(127);
        }
        ::_exit(launcher < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
