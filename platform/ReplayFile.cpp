/*
 * Writes a replay as text and reads it back: a format line, header lines of the form "# key
 * value", a "# input" line, the input script and a closing checksum line. Parse checks size,
 * format and checksum before it looks at the header, then passes each header line to HeaderLine,
 * and last compares the version and has the input parsed as a trial. A key added to Write needs a
 * branch in HeaderLine, which refuses unknown keys.
 */
#include "platform/ReplayFile.h"

#include <charconv>
#include <sstream>

#include "engine/core/InputScript.h"
#include "platform/Crypto.h"

namespace platform {

namespace {

constexpr std::string_view kMagic = "# lanerush replay ";
constexpr std::string_view kChecksum = "# checksum ";
constexpr std::uint64_t kMaxScreen = 16384;  // pixels a side; larger is no real screen
// Only these data-folder files travel in a replay, so a replay can never name a path of its own.
constexpr std::string_view kCarriedFiles[] = {"prefs.json", "SaveFile.json"};

// The high four bits come first, so 0x3f becomes "3f". Parse compares this text exactly, so the
// letter case matters.
std::string Hex(const Sha256Digest& d) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : d) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

// The whole text must be digits that fit 64 bits. On "12x" from_chars stops at the x with out
// already 12, so callers must go by the result and not by out.
bool ParseCount(std::string_view text, std::uint64_t& out) {
    if (text.empty() || text[0] == '+' || text[0] == '-') return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// A name in the header: printable, no spaces, not empty.
bool PlainName(std::string_view s) {
    if (s.empty() || s.size() > 128) return false;
    // Without the unsigned cast, bytes above 127 would be negative where char is signed and be
    // refused as below the space.
    for (char c : s)
        if (static_cast<unsigned char>(c) <= ' ' || c == 127) return false;
    return true;
}

bool Carried(std::string_view name) {
    for (std::string_view f : kCarriedFiles)
        if (f == name) return true;
    return false;
}

// One header line "# key value"; false with `error` when it cannot be used.
bool HeaderLine(std::string_view key, std::string_view value, Replay& out, std::string& error) {
    auto bad = [&](const std::string& why) {
        error = "its header is damaged (" + std::string(key) + ": " + why + ")";
        return false;
    };
    if (key == "version") {
        if (!PlainName(value)) return bad("not a version");
        out.version = value;
    } else if (key == "seed") {
        if (!ParseCount(value, out.seed)) return bad("not a whole number");
    } else if (key == "frames") {
        if (!ParseCount(value, out.frames) || out.frames == 0 ||
            out.frames > static_cast<std::uint64_t>(engine::InputScript::kMaxScriptFrame))
            return bad("not a frame count");
    } else if (key == "scene" || key == "character") {
        if (!PlainName(value)) return bad("not a name");
        (key == "scene" ? out.scene : out.character) = value;
    } else if (key == "autoplay" || key == "headless") {
        if (value != "0" && value != "1") return bad("neither 0 nor 1");
        (key == "autoplay" ? out.autoplay : out.headless) = value == "1";
    } else if (key == "screen") {
        // "1920 1080" splits into 1920 and 1080; a third number makes the second part fail
        // ParseCount. The kMaxScreen test comes before the casts to int and keeps them in range.
        const auto space = value.find(' ');
        std::uint64_t w = 0, h = 0;
        if (space == std::string_view::npos || !ParseCount(value.substr(0, space), w) ||
            !ParseCount(value.substr(space + 1), h) || w == 0 || h == 0 || w > kMaxScreen ||
            h > kMaxScreen)
            return bad("not a width and a height");
        out.screenWidth = static_cast<int>(w);
        out.screenHeight = static_cast<int>(h);
    } else if (key == "end") {
        if (value.empty() || value.size() > 128) return bad("no cause");
        out.endCause = value;
    } else if (key == "file") {
        const auto space = value.find(' ');
        // Without a space, substr takes the whole value as the name and the next test refuses it.
        const std::string_view name = value.substr(0, space);
        if (space == std::string_view::npos || !Carried(name))
            return bad("not a file it may carry");
        const auto bytes = Base64Decode(value.substr(space + 1));
        if (!bytes) return bad("not Base64");
        out.files[std::string(name)] = std::string(bytes->begin(), bytes->end());
    } else {
        return bad("unknown");
    }
    return true;
}

}  // namespace

std::string Replay::Write() const {
    std::ostringstream o;
    o << kMagic << kFormat << '\n'
      << "# version " << version << '\n'
      << "# seed " << seed << '\n'
      << "# scene " << scene << '\n';
    // An empty character is left out because HeaderLine would refuse the line; the screen and end
    // lines are left out for the same reason.
    if (!character.empty()) o << "# character " << character << '\n';
    o << "# autoplay " << (autoplay ? 1 : 0) << '\n' << "# headless " << (headless ? 1 : 0) << '\n';
    if (screenWidth > 0 && screenHeight > 0)
        o << "# screen " << screenWidth << ' ' << screenHeight << '\n';
    o << "# frames " << frames << '\n';
    if (!endCause.empty()) o << "# end " << endCause << '\n';
    for (const auto& [name, contents] : files) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(contents.data());
        o << "# file " << name << ' ' << Base64Encode({p, contents.size()}) << '\n';
    }
    o << "# input\n" << input;
    // The checksum needs a line of its own, since Parse finds it by the last line break. Input
    // without a final line break therefore comes back with one added.
    if (!input.empty() && input.back() != '\n') o << '\n';
    std::string body = o.str();
    return body + std::string(kChecksum) + Hex(Sha256(body)) + '\n';
}

bool Replay::Parse(std::string_view text, std::string_view runningVersion, Replay& out,
                   std::string& error) {
    // Parse can fail after some headers are stored, so out is to be used only when the result is
    // true.
    out = Replay{};
    if (text.size() > kMaxBytes) {
        error = "it is too large to be a replay";
        return false;
    }
    const auto firstEnd = text.find('\n');
    const std::string_view first = text.substr(0, firstEnd);
    if (first.substr(0, kMagic.size()) != kMagic || firstEnd == std::string_view::npos) {
        error = "it is not a Lane Rush replay";
        return false;
    }
    // Tested before the checksum, so that another format is reported as such and not as damage.
    if (first.substr(kMagic.size()) != std::to_string(kFormat)) {
        error = "it is a replay format (" + std::string(first.substr(kMagic.size())) +
                ") this game does not read";
        return false;
    }
    // The checksum is the last line; everything before it is what it covers.
    std::string_view body = text;
    // One closing line break is dropped so that rfind finds the one before the last line. For
    // "a\nb\n" lastStart is 2, last is "b" and the covered body is "a\n", including its line
    // break, as Write hashed it. With no earlier line break, npos + 1 wraps to 0 and the body is
    // empty.
    if (!body.empty() && body.back() == '\n') body.remove_suffix(1);
    const auto lastStart = body.rfind('\n') + 1;
    const std::string_view last = body.substr(lastStart);
    body = text.substr(0, lastStart);
    if (last.substr(0, kChecksum.size()) != kChecksum) {
        error = "it has no checksum (cut short?)";
        return false;
    }
    if (last.substr(kChecksum.size()) != Hex(Sha256(body))) {
        error = "it has been changed since it was recorded";
        return false;
    }
    std::istringstream in{std::string(body)};
    std::string line;
    std::getline(in, line);  // the format line
    bool inputStarts = false;
    while (!inputStarts && std::getline(in, line)) {
        if (line == "# input") {
            inputStarts = true;
            break;
        }
        if (line.rfind("# ", 0) != 0) {
            error = "its header is damaged (a line that is not a header line)";
            return false;
        }
        // The search starts after "# ": in "# screen 1920 1080" it finds index 8, so the key is
        // the 6 characters from index 2 and the value is "1920 1080", its space kept.
        const auto space = line.find(' ', 2);
        const std::string key = line.substr(2, space == std::string::npos ? space : space - 2);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (!HeaderLine(key, value, out, error)) return false;
    }
    if (!inputStarts) {
        error = "its header is damaged (no input)";
        return false;
    }
    if (out.version != runningVersion) {
        error = "it was recorded by Lane Rush " +
                (out.version.empty() ? std::string("of an unknown version") : out.version) +
                ", and this is Lane Rush " + std::string(runningVersion) +
                "; a replay plays only in the version that recorded it";
        return false;
    }
    // HeaderLine refuses an empty scene and a zero frame count, so this catches lines that were
    // absent.
    if (out.scene.empty() || out.frames == 0) {
        error = "its header is damaged (no scene or frame count)";
        return false;
    }
    // getline has consumed the "# input" line, so what is left in the stream is the input, without
    // the checksum line.
    std::ostringstream rest;
    rest << in.rdbuf();
    out.input = rest.str();
    // check is thrown away: parsing only proves the text readable, and out keeps the text itself.
    engine::InputScript check;
    if (!check.Parse(out.input, error)) {
        error = "its input is damaged (" + error + ")";
        return false;
    }
    return true;
}

}  // namespace platform
