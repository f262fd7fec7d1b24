// Feeds arbitrary text to the database record readers. Properties: they never crash or throw, and
// a record written and read again is the same record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "online/User.h"
#include "tools/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) return 0;
    const User u = User::FromJson(json);
    if (!(User::FromJson(u.ToJson()) == u)) fuzz::Fail("user round trip");
    const winner w = winner::FromJson(json);
    if (!(winner::FromJson(w.ToJson()) == w)) fuzz::Fail("winner round trip");
    return 0;
}
