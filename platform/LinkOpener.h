// LinkOpener — opening outbound links (store page, privacy page, social pages) in the system.
//
// Every link goes through ResolveOutboundLink first: only http and https addresses pass as they
// are, and the store's "market://details?id=<package>" form is turned into the store's web page
// (https://play.google.com/store/apps/details?id=<package>). Anything else — other schemes, spaces
// or control characters, a missing host — is refused; the caller logs the refusal.
//
// The opener itself is an interface: DesktopLinkOpener hands the address to xdg-open (as a separate
// argument of a new process, never through a shell); RecordingLinkOpener only remembers what it was
// asked to open, for tests and headless runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view kStoreWebPage = "https://play.google.com/store/apps/details?id=";

// The address to open for `url`, or nothing when it must not be opened.
std::optional<std::string> ResolveOutboundLink(std::string_view url);

class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    // Opens an address that already passed ResolveOutboundLink. False when it could not be started.
    virtual bool Open(const std::string& url) = 0;
};

class DesktopLinkOpener final : public LinkOpener {
  public:
    bool Open(const std::string& url) override;
};

class RecordingLinkOpener final : public LinkOpener {
  public:
    bool Open(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace platform
