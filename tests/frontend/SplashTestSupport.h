// The splash at a test's start-up. The suite runs headless, where the splash skips itself; these
// helpers build the first scene and start its splash again on a small test video (two seconds),
// as a windowed start would play it.
#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/video/VideoPlayer.h"
#include "promo/AdManager.h"
#include "tests/engine/video/TestClip.h"
#include "tests/frontend/FrontendTestSupport.h"

namespace frontendtest {

// Builds the first scene and plays the test video (written into `folder`) on its splash.
inline engine::VideoPlayer* BootWithSplash(engine::Engine& eng,
                                           const std::filesystem::path& folder) {
    videotest::WriteClip(folder / "splash.mp4", 40, 20);
    eng.LoadSceneNow(0);
    EXPECT_TRUE(AdManager::instance && AdManager::instance->splash);
    if (!AdManager::instance || !AdManager::instance->splash) return nullptr;
    auto* player = AdManager::instance->splash->GetComponent<engine::VideoPlayer>();
    EXPECT_NE(player, nullptr);
    if (!player) return nullptr;
    EXPECT_EQ(player->endReason(), engine::VideoPlayer::End::Headless);
    player->url = (folder / "splash.mp4").string();
    player->playWhenHeadless = true;
    player->Play();
    return player;
}

}  // namespace frontendtest
