/*
 * Derives a reachability state from the system's interface list, or from a setting's word.
 * ReachabilityProbe passes the list from ListNetworkInterfaces through ReachabilityFromInterfaces
 * and keeps the answer for a second; it does not look at the override, so applying that is up to
 * the caller.
 */
#include "platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace platform {

std::optional<NetworkReachability> ParseReachabilityOverride(std::string_view word) {
    if (word == "none") return NetworkReachability::NotReachable;
    if (word == "carrier") return NetworkReachability::ReachableViaCarrierDataNetwork;
    if (word == "local") return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (word != "auto")
        engine::Debug::LogWarning("Setting \"", kReachabilitySetting, "\" has the unknown value \"",
                                  word, "\"; probing the network instead");
    return std::nullopt;
}

// A single interface must meet all three conditions by itself. An empty list gives NotReachable,
// and the carrier state can come only from the override word.
NetworkReachability ReachabilityFromInterfaces(
    const std::vector<NetworkInterfaceInfo>& interfaces) {
    const bool any = std::any_of(interfaces.begin(), interfaces.end(), [](const auto& i) {
        return i.up && !i.loopback && i.hasInternetAddress;
    });
    return any ? NetworkReachability::ReachableViaLocalAreaNetwork
               : NetworkReachability::NotReachable;
}

std::vector<NetworkInterfaceInfo> ListNetworkInterfaces() {
    std::vector<NetworkInterfaceInfo> out;
    ifaddrs* list = nullptr;
    // A failed listing therefore reads as not reachable rather than as an error.
    if (::getifaddrs(&list) != 0) return out;
    // getifaddrs lists one entry per address; an interface without addresses shows up once with
    // a null or link-level address, which counts as "no internet address".
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        NetworkInterfaceInfo info;
        info.up = (a->ifa_flags & IFF_UP) != 0;
        info.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        // ifa_addr may be null, so it is tested before its family is read.
        info.hasInternetAddress = a->ifa_addr && (a->ifa_addr->sa_family == AF_INET ||
                                                  a->ifa_addr->sa_family == AF_INET6);
        out.push_back(info);
    }
    ::freeifaddrs(list);
    return out;
}

NetworkReachability ReachabilityProbe::Current() {
    const auto now = Clock::now();
    // checkedAt_ is empty until the first call, which forces a listing. After one at 10.0 s, a
    // call at 10.9 s gets last_ and one at 11.0 s lists again.
    if (!checkedAt_ || now - *checkedAt_ >= std::chrono::seconds(1)) {
        last_ = ReachabilityFromInterfaces(ListNetworkInterfaces());
        checkedAt_ = now;
    }
    return last_;
}

}  // namespace platform
