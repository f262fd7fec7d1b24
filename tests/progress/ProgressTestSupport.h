// A fixture for the progress tests: a private data folder with its own preference store and
// application services, and the live SaveData record back at its defaults.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "progress/SaveData.h"
#include "progress/SaveLoadManager.h"
#include "tests/platform/TempFolder.h"

namespace progresstest {

class ProgressFixture : public ::testing::Test {
  protected:
    explicit ProgressFixture(platform::Settings settings = {})
        : services_(folder_.path(), std::move(settings), nullptr),
          store_(folder_ / "prefs.json"),
          installed_(store_) {
        SaveData::Instance() = SaveData{};
        SaveLoadManager::ResetClassState();
    }
    ~ProgressFixture() override {
        SaveData::Instance() = SaveData{};
        SaveLoadManager::ResetClassState();
    }

    platform::PreferenceStore& store() { return store_; }
    const std::filesystem::path& folder() const { return folder_.path(); }

    engine::ScopedMemoryLog log;

  private:
    platformtest::TempFolder folder_;
    platform::ApplicationServices services_;
    platform::PreferenceStore store_;
    platform::PlayerPrefsInstaller installed_;
};

}  // namespace progresstest
