/*
 * Turns the argument strings into an Options value in one pass from left to right, then checks the
 * combinations that no single flag can judge. Two small helpers inside the loop take a flag's
 * value from the next argument and step the index past it, so a value is not read again as a flag.
 * The first problem ends the parse with its reason in the error string, and the options may by
 * then be half filled. File and scene names are stored as typed, without a look at whether they
 * exist.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace app {

namespace {
// The digits must fill the whole text: "12" gives 12, "12x" fails because ptr stops at the x, and
// a number above 2^64 - 1 fails through ec. With "12x" the 12 is already in `out` when false comes
// back, so use `out` only after true.
bool ParseCount(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

const char* Version() {
    return LANERUSH_VERSION;
}

const char* Usage() {
    return "usage: lanerush [options]\n"
           "  --headless              run without a window or sound, at a fixed frame step\n"
           "  --frames N              stop after N frames (N >= 1; without it, run until quit)\n"
           "  --seed S                seed the random source (the same seed gives the same run)\n"
           "  --data-dir DIR          keep preferences and saves in DIR\n"
           "  --scene NAME            start in the scene NAME instead of the first scene\n"
           "  --input-script FILE     play scripted input from FILE (see README)\n"
           "  --autoplay              let the bot steer the player's runner\n"
           "  --screenshot FILE       save a frame as a PNG file\n"
           "  --screenshot-frame K    the frame to save (default 1)\n"
           "  --log FILE              write the debug log to FILE\n"
           "  --report FILE           write a JSON summary to FILE at exit\n"
           "  --config FILE           read settings from FILE\n"
           "  --record FILE           write a replay of this session to FILE\n"
           "  --replay FILE           play the session recorded in FILE\n"
           "  --ghost FILE            race against the ghost in FILE (scene \"Game\")\n"
           "  --frame-times FILE      write each frame's work and present times to FILE\n"
           "  --verbose               print every log line to stderr\n"
           "  --version               print the version\n"
           "  --help                  show this help\n";
}

// args must leave out the program's own name, since element 0 is read as a flag. A flag given
// twice keeps its last value.
bool Parse(const std::vector<std::string>& args, Options& out, std::string& error) {
    out = Options{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A next argument that begins with "--" counts as a missing value, so "--log --verbose" is
        // an error and not a log file called "--verbose". A single dash passes: "--log -x" takes
        // "-x".
        auto value = [&](std::string& dst) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value";
                return false;
            }
            // An empty name (a shell variable that was not set) would quietly mean "the
            // default" or "the current folder"; it is refused instead.
            if (args[i + 1].empty()) {
                error = a + " needs a value, not an empty one";
                return false;
            }
            // Moves i onto the value, so the loop's ++i goes on to the flag after it. `a` still
            // refers to the flag, which is why count() can name it in its message afterwards.
            dst = args[++i];
            return true;
        };
        auto count = [&](std::uint64_t& dst) {
            std::string v;
            if (!value(v)) return false;
            if (!ParseCount(v, dst)) {
                error = a + " needs a whole number, not '" + v + "'";
                return false;
            }
            return true;
        };
        bool ok = true;
        // --help and --version do not end the parse: a bad flag after them still makes it fail.
        if (a == "--help" || a == "-h")
            out.help = true;
        else if (a == "--headless")
            out.headless = true;
        else if (a == "--autoplay")
            out.autoplay = true;
        else if (a == "--verbose")
            out.verbose = true;
        else if (a == "--version")
            out.version = true;
        else if (a == "--frames") {
            ok = count(out.frames);
            // In Options 0 stands for "until quit", so a typed 0 would run without end instead of
            // not at all.
            if (ok && out.frames == 0) {
                error = "--frames needs at least 1 frame (leave it out to run until quit)";
                return false;
            }
        } else if (a == "--seed") {
            // Read into a local first, so that out.seed is filled only by a valid number: "--seed
            // 0" is a seed, different from no seed given.
            std::uint64_t s = 0;
            ok = count(s);
            if (ok) out.seed = s;
        } else if (a == "--screenshot-frame")
            ok = count(out.screenshotFrame);
        else if (a == "--data-dir")
            ok = value(out.dataDir);
        else if (a == "--scene")
            ok = value(out.scene);
        else if (a == "--input-script")
            ok = value(out.inputScript);
        else if (a == "--screenshot")
            ok = value(out.screenshot);
        else if (a == "--log")
            ok = value(out.logFile);
        else if (a == "--report")
            ok = value(out.reportFile);
        else if (a == "--config")
            ok = value(out.configFile);
        else if (a == "--record")
            ok = value(out.recordFile);
        else if (a == "--replay")
            ok = value(out.replayFile);
        else if (a == "--ghost")
            ok = value(out.ghostFile);
        else if (a == "--frame-times")
            ok = value(out.frameTimesFile);
        else {
            // Bare words end up here too, as there are no positional arguments.
            error = "unknown option '" + a + "'";
            return false;
        }
        if (!ok) return false;
    }
    // A replay brings its own input; more input on top would make it a different session.
    if (!out.replayFile.empty() && (!out.inputScript.empty() || out.autoplay)) {
        error = "--replay plays the recorded input: it cannot be combined with " +
                std::string(out.autoplay ? "--autoplay" : "--input-script");
        return false;
    }
    // RunGame makes no recorder during a replay, so --record would otherwise be ignored without a
    // word.
    if (!out.replayFile.empty() && !out.recordFile.empty()) {
        error = "--replay and --record cannot be combined";
        return false;
    }
    return true;
}

}  // namespace app
