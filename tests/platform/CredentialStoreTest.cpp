/*
 * Takes a file-backed secret through saving, overwriting, loading and clearing in a temporary
 * folder, and checks that the file is readable and writable by its owner alone.
 */
#include "platform/CredentialStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/platform/TempFolder.h"

namespace {

TEST(FileCredentialStore, KeepsTheSecretForTheOwnerOnlyAndForgetsItOnClear) {
    platformtest::TempFolder folder;
    platform::FileCredentialStore store(folder / "data");
    EXPECT_FALSE(store.Load());
    ASSERT_TRUE(store.Save("refresh-token-1"));
    ASSERT_TRUE(store.Save("refresh-token-2"));
    EXPECT_EQ(store.Load(), "refresh-token-2");
    struct stat st {};
    ASSERT_EQ(::stat(store.path().c_str(), &st), 0);
    // The mask drops the file-type bits that stat also reports.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    store.Clear();
    EXPECT_FALSE(store.Load());
    EXPECT_FALSE(std::filesystem::exists(store.path()));
}

}  // namespace
