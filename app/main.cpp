// lanerush — the game's executable. See README.md for the flags.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/QuitSignals.h"

int main(int argc, char** argv) {
    platform::IgnoreFileSizeSignal();  // a file-size limit fails writes instead of killing us
    const std::vector<std::string> args(argv + 1, argv + argc);
    app::Options options;
    std::string error;
    if (!app::Parse(args, options, error)) {
        std::fprintf(stderr, "lanerush: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("lanerush %s\n", app::Version());
        return 0;
    }
    return app::RunGame(options);
}
