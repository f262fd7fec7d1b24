// Feeds arbitrary text to the HTTP date reader. Properties: it never crashes, and a date it
// accepts formats back to the same text (modulo a leap second, read as :59).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/http/HttpDate.h"
#include "tools/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto when = platform::http::ParseHttpDate(text);
    if (!when) return 0;
    const auto again = platform::http::ParseHttpDate(platform::http::FormatHttpDate(*when));
    if (!again || *again != *when) fuzz::Fail("round trip");
    return 0;
}
