// Reachability — whether the device could reach the internet, in the three states the game knows.
//
// On the desktop there is no carrier network: the answer is "local area network" when any network
// interface other than loopback is up with an address, otherwise "not reachable". The setting
// "network.reachability" overrides the probe: "none", "carrier", "local", or "auto" (the default).
// The probe asks the system at most once a second, since pages poll the state every frame.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

inline constexpr std::string_view kReachabilitySetting = "network.reachability";

struct NetworkInterfaceInfo {
    bool up = false;
    bool loopback = false;
    bool hasInternetAddress = false;  // an IPv4 or IPv6 address
};

// Nothing for "auto" (probe the system); an unknown word also yields nothing, after a warning.
std::optional<NetworkReachability> ParseReachabilityOverride(std::string_view word);

NetworkReachability ReachabilityFromInterfaces(const std::vector<NetworkInterfaceInfo>& interfaces);

// The system's interfaces right now (empty when they cannot be listed).
std::vector<NetworkInterfaceInfo> ListNetworkInterfaces();

// Caches the probe's answer for a second.
class ReachabilityProbe {
  public:
    NetworkReachability Current();

  private:
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> checkedAt_;
    NetworkReachability last_ = NetworkReachability::NotReachable;
};

}  // namespace platform
