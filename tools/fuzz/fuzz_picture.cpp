// Feeds arbitrary text to the Base64 picture decoder. Properties: it never crashes, and a picture
// it accepts is within the caps (4096 pixels a side).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Picture.h"
#include "tools/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& picture :
         {platform::DecodePictureText(text), platform::DecodePicture({data, size})})
        if (picture && (picture->width() > platform::kMaxPictureSide ||
                        picture->height() > platform::kMaxPictureSide))
            fuzz::Fail("picture over the cap");
    return 0;
}
