// The SQLite store against files it did not make: folders, foreign tables, unwritable folders
// and rows of the wrong shape. Bad files are kept as found and never cost a start.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

// The files beside the store that were moved aside, with their contents.
std::vector<fs::path> MovedAside(const fs::path& dir) {
  std::vector<fs::path> moved;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("prefs.db.damaged-")) moved.push_back(entry.path());
  return moved;
}

class SqliteStoreFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }
  test::TempDir dir;
  fs::path file = dir.path() / "prefs.db";
};

// What is in the way is moved aside untouched, and the fresh store keeps what it is given.
TEST_F(SqliteStoreFilesTest, UnusableFilesAreMovedAsideExactlyAsFoundAndAFreshStoreSaves) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& file);
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& f) {
         fs::create_directories(f / "inside");
         test::WriteFile(f / "inside" / "note.txt", "kept");
       }},
      {"a prefs table of other columns", [](const fs::path& f) {
         test::RawDb db(f);
         db.Exec("CREATE TABLE prefs(name TEXT PRIMARY KEY, data)");
         db.Exec("INSERT INTO prefs VALUES('Money', 1500)");
       }},
      {"random bytes", [](const fs::path& f) { test::WriteFile(f, test::RandomBytes(5000, 7)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir folder;
    const fs::path f = folder.path() / "prefs.db";
    c.make(f);
    const bool isFolder = fs::is_directory(f);
    const std::string before = isFolder ? "" : test::ReadFile(f);
    Log::Clear();
    {
      auto store = SqlitePreferenceStore::Open(f);
      EXPECT_TRUE(store->IsPersistent());
      EXPECT_TRUE(Log::Contains("moved it to"));
      store->SetInt("Money", 42);
    }
    const std::vector<fs::path> moved = MovedAside(folder.path());
    ASSERT_EQ(moved.size(), 1u);
    if (isFolder) EXPECT_EQ(test::ReadFile(moved[0] / "inside" / "note.txt"), "kept");
    else EXPECT_EQ(test::ReadFile(moved[0]), before);
    Log::Clear();
    EXPECT_EQ(SqlitePreferenceStore::Open(f)->GetInt("Money"), 42);
    EXPECT_EQ(Log::ErrorCount(), 0u);
    EXPECT_FALSE(Log::Contains("damaged"));
  }
}

// A store the game may not write is still read, and the game runs on from memory.
TEST_F(SqliteStoreFilesTest, AWalStoreInAnUnwritableFolderIsReadAndRunsFromMemory) {
  {
    auto store = SqlitePreferenceStore::Open(file);
    store->SetInt("Money", 1500);
    store->SetString("PlayerName", "Ada");
  }
  ASSERT_EQ(test::RawDb(file).Query("PRAGMA journal_mode"), "wal");
  const std::string before = test::ReadFile(file);
  test::ReadOnly locked(dir.path());
  if (!locked.active()) GTEST_SKIP() << "cannot make the folder unwritable here";

  auto store = SqlitePreferenceStore::Open(file);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("Money"), 1500);
  EXPECT_EQ(store->GetString("PlayerName"), "Ada");
  EXPECT_TRUE(Log::Contains("kept in memory only"));
  store->SetInt("Money", 10);
  EXPECT_EQ(store->GetInt("Money"), 10);
  EXPECT_EQ(test::ReadFile(file), before);
  EXPECT_TRUE(MovedAside(dir.path()).empty());
}

// A key SQLite holds as a number or bytes is not the text key of the same spelling: loading it
// as one would let its old value come back after the next start.
TEST_F(SqliteStoreFilesTest, RowsWithoutATextKeyAreSkippedWithAWarning) {
  {
    // An older or hand-made table whose key column takes any kind of value.
    test::RawDb db(file);
    ASSERT_EQ(db.Exec("CREATE TABLE prefs(key PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                      "WITHOUT ROWID"), SQLITE_OK);
    ASSERT_EQ(db.Exec("INSERT INTO prefs VALUES('Money', 0, 1), (5, 0, 7), (X'6B', 0, 8)"), SQLITE_OK);
  }
  {
    auto store = SqlitePreferenceStore::Open(file);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(Log::Contains("without a text key"));
    EXPECT_FALSE(store->HasKey("5"));
    EXPECT_FALSE(store->HasKey("k"));
    EXPECT_EQ(store->GetInt("Money"), 1);
    store->SetInt("k", 3);
    store->SetInt("5", 2);
    store->DeleteKey("5");
  }
  auto reopened = SqlitePreferenceStore::Open(file);
  EXPECT_EQ(reopened->GetInt("k"), 3);
  EXPECT_FALSE(reopened->HasKey("5"));
}

}  // namespace
}  // namespace kb
