/*
 * Drives the static PlayerPrefs calls, which go to whichever PreferenceStore is installed at the
 * moment. A PlayerPrefsInstaller puts a store in place for its own lifetime and brings the
 * previous one back at its end, so scopes decide which store is used. The last test adds the
 * engine, where leaving a scene writes the store to disk.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceFlusher.h"
#include "tests/platform/TempFolder.h"

namespace {

using platform::PlayerPrefs;
using platform::PlayerPrefsInstaller;
using platform::PreferenceStore;
using platformtest::TempFolder;

TEST(PlatformPlayerPrefs, ForwardsToTheInstalledStoreAndRestoresThePreviousOne) {
    TempFolder dir;
    PreferenceStore outer(dir / "outer.json");
    PreferenceStore inner(dir / "inner.json");
    PlayerPrefsInstaller installOuter(outer);
    PlayerPrefs::SetInt("Keys", 3);
    {
        PlayerPrefsInstaller installInner(inner);
        EXPECT_FALSE(PlayerPrefs::HasKey("Keys"));
        PlayerPrefs::SetString("IsRated", "true");
        EXPECT_TRUE(PlayerPrefs::Save());
    }
    EXPECT_EQ(PlayerPrefs::installed(), &outer);
    EXPECT_EQ(PlayerPrefs::GetInt("Keys"), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("IsRated"));
    // A fresh store reads the file, so this sees what Save wrote and not what inner holds in
    // memory.
    EXPECT_EQ(PreferenceStore(dir / "inner.json").GetString("IsRated"), "true");
    PlayerPrefs::DeleteKey("Keys");
    EXPECT_EQ(PlayerPrefs::GetInt("Keys", 9), 9);
}

TEST(PlatformPlayerPrefs, WithoutAStoreCallsAreLoggedAndYieldDefaults) {
    // The installed store is shared by the whole process; an installer still alive here would make
    // the checks below meaningless.
    ASSERT_EQ(PlayerPrefs::installed(), nullptr);
    engine::ScopedMemoryLog log;
    PlayerPrefs::SetInt("Keys", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Keys", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetString("Email", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("Keys"));
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "no preference store is installed"));
}

TEST(PlatformPlayerPrefs, TheFlusherSavesTheStoreWhenASceneIsLeft) {
    TempFolder dir;
    const auto file = dir / "prefs.json";
    PreferenceStore store(file);
    PlayerPrefsInstaller installed(store);
    // Declared after store and installed, so the engine, whose flusher was given the store, is
    // destroyed first.
    engine::Engine eng;
    eng.AddSubsystem<platform::PreferenceFlusher>(store);
    eng.scenes().Register("Menu", 0, [] { PlayerPrefs::SetInt("SessionCount", 1); });
    eng.scenes().Register("Game", 1, [] {});
    eng.LoadSceneNow("Menu");
    EXPECT_TRUE(store.hasUnsavedChanges());
    // Loading Game unloads Menu, and that triggers the save; the test makes no Save call itself.
    eng.LoadSceneNow("Game");
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_EQ(PreferenceStore(file).GetInt("SessionCount"), 1);
}

}  // namespace
