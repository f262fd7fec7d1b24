/*
 * Follows an outbound link from the text passed in to the program that opens it.
 * ResolveOutboundLink accepts, maps or refuses the link, Application::OpenURL hands the result to
 * the installed opener or logs a refusal, and DesktopLinkOpener starts xdg-open. The first two
 * steps are tested without starting a program; the last runs a script placed first on PATH.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "platform/Application.h"
#include "platform/FileIO.h"
#include "platform/LinkOpener.h"
#include "tests/platform/TempFolder.h"

namespace {

using platform::ResolveOutboundLink;

TEST(PlatformLinks, OnlyWebAndStoreLinksAreOpened) {
    // An accepted web link comes back unchanged, capitals included, and a market details link
    // becomes a store web page with the same id. Refusals are an empty optional: other schemes, no
    // host, blanks or line breaks, and an id that is empty or carries further parameters.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"https://example.com/privacy", "https://example.com/privacy"},
        {"http://example.com", "http://example.com"},
        {"HTTPS://Example.com/a?b=c#d", "HTTPS://Example.com/a?b=c#d"},
        {"market://details?id=com.nurix.lanerush",
         "https://play.google.com/store/apps/details?id=com.nurix.lanerush"},
        {"market://details?id=com.a_b.c9",
         "https://play.google.com/store/apps/details?id=com.a_b.c9"},
        // Refused:
        {"", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"ftp://example.com", std::nullopt},
        {"https://", std::nullopt},
        {"https:///path", std::nullopt},
        {"http:example.com", std::nullopt},
        {"https://exa mple.com", std::nullopt},
        {"https://example.com/\n--help", std::nullopt},
        {"-https://example.com", std::nullopt},
        {"market://details?id=", std::nullopt},
        {"market://details?id=com.x&url=file:///etc", std::nullopt},
        {"market://search?q=pub:Nurix", std::nullopt},
        {"intent://scan/#Intent;scheme=zxing;end", std::nullopt},
    };
    for (const auto& [url, expected] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(ResolveOutboundLink(url), expected);
    }
}

TEST(PlatformLinks, OpenUrlHandsTheMappedLinkToTheOpenerAndLogsRefusals) {
    auto opener = std::make_unique<platform::RecordingLinkOpener>();
    // Taken before the pointer is moved away: the move changes the owner but not the object's
    // address, so the reference holds while services keeps the opener.
    const auto& recorded = *opener;
    platform::ApplicationServices services("/unused", {}, std::move(opener));
    engine::ScopedMemoryLog log;
    EXPECT_TRUE(platform::Application::OpenURL("market://details?id=com.example.game"));
    EXPECT_TRUE(platform::Application::OpenURL("https://example.com/terms"));
    EXPECT_FALSE(platform::Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(platform::Application::OpenURL("https://x\n[error] forged line"));
    EXPECT_EQ(
        recorded.opened(),
        (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.game",
                                  "https://example.com/terms"}));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "OpenURL refused \"file:///etc/passwd\""));
    // The line break is logged as \x0A, so text in a link cannot begin a log line of its own.
    EXPECT_TRUE(log->Contains("https://x\\x0A[error] forged line"));
}

// The desktop opener runs the first "xdg-open" on PATH; a stand-in script records its arguments.
TEST(PlatformLinks, TheDesktopOpenerPassesTheLinkAsOneArgumentWithoutAShell) {
    platformtest::TempFolder dir;
    const auto script = dir / "xdg-open";
    const auto record = dir / "args.txt";
    // The script writes to a .part file and renames it, so once args.txt exists it is complete. It
    // records the argument count and the first argument, joined by a bar.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << record.string()
                          << ".part' && mv '" << record.string() << ".part' '" << record.string()
                          << "'\n";
    ::chmod(script.c_str(), 0755);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);

    // In a shell the semicolon, $( ) and backquotes would each start a command, and ${IFS} would
    // turn into a blank, which a link itself may not contain.
    const std::string url = "https://example.com/a;touch${IFS}pwned$(touch${IFS}pwned)`id`&b=1";
    const bool started = platform::DesktopLinkOpener().Open(url);
    ::setenv("PATH", oldPath.c_str(), 1);
    // PATH is already restored here, because a failing ASSERT leaves the test at once.
    ASSERT_TRUE(started);

    // The launcher runs detached; give it a moment to write.
    for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait ends after 200 rounds of 10 ms, about two seconds; if the record is still absent,
    // this comparison fails. A count of 1 shows that the link was not split.
    EXPECT_EQ(platform::ReadWholeFile(record), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

}  // namespace
