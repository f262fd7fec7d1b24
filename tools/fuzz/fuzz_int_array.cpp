// Feeds arbitrary text to the integer-array decoder. Properties: it never crashes; a result has
// exactly (block length - 1) / 4 elements; and whatever it returns encodes back to the same array.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Crypto.h"
#include "progress/PrefsX.h"
#include "tools/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<int> decoded = PrefsX::DecodeIntArray("fuzz", text);

    const auto block = platform::Base64Decode(text);
    const bool valid = block && !block->empty() && (block->size() - 1) % 4 == 0 && (*block)[0] == 1;
    if (valid && decoded.size() != (block->size() - 1) / 4) fuzz::Fail("element count");
    if (!valid && !decoded.empty()) fuzz::Fail("malformed text yielded elements");

    if (PrefsX::DecodeIntArray("fuzz", PrefsX::EncodeIntArray(decoded)) != decoded)
        fuzz::Fail("round trip");
    return 0;
}
