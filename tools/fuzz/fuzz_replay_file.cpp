// Feeds arbitrary files to the replay reader. Each input is tried twice: as it is, and re-signed
// with the checksum the game would have written, so the fuzzer also reaches the header and input
// checks behind a passing checksum. Properties: nothing crashes; a file that is accepted writes
// back to a file that is accepted again with the same contents.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "platform/Crypto.h"
#include "platform/ReplayFile.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

constexpr std::string_view kVersion = "0.19.0";

std::string Resigned(std::string_view text) {
    const auto at = text.rfind("# checksum ");
    const std::string body(text.substr(0, at == std::string_view::npos ? text.size() : at));
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t b : platform::Sha256(body)) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return body + (body.empty() || body.back() == '\n' ? "" : "\n") + "# checksum " + hex + "\n";
}

void Check(std::string_view text) {
    platform::Replay replay;
    std::string error;
    if (!platform::Replay::Parse(text, kVersion, replay, error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return;
    }
    const std::string again = replay.Write();
    platform::Replay second;
    if (!platform::Replay::Parse(again, kVersion, second, error)) std::abort();
    if (second.Write() != again) std::abort();
}

}  // namespace

// The script parser shares Input.cpp with the static Input calls, which ask for the running
// engine; the reader never makes them, and this build has no engine to give.
engine::Engine& engine::Engine::current() {
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(text);
    Check(Resigned(text));
    return 0;
}
