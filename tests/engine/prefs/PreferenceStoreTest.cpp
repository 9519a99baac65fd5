// Behaviour every preference store shares, run against each implementation.

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace kb {
namespace {

// Each backend has a Make() that the fixture calls for every test. Another kind of store joins the
// shared tests through a struct like this one and an entry in Backends.
struct MemoryBackend {
  std::unique_ptr<PreferenceStore> Make() { return std::make_unique<MemoryPreferenceStore>(); }
};

struct SqliteBackend {
  // Lives in the backend so the folder outlasts the store opened inside it.
  test::TempDir dir;
  std::unique_ptr<PreferenceStore> Make() { return SqlitePreferenceStore::Open(dir.path() / "prefs.db"); }
};

template <class Backend>
class PreferenceStoreTest : public ::testing::Test {
 protected:
  // The log is shared by all tests, so an old message could satisfy a later Contains. SetUp runs
  // after the members are built, so anything logged while opening the store is dropped as well.
  void SetUp() override { Log::Clear(); }

  // Must stay above store: members are built in order and destroyed in reverse, so Make() has a
  // live backend and the store is gone before its folder is removed.
  Backend backend;
  std::unique_ptr<PreferenceStore> store = backend.Make();
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PreferenceStoreTest, Backends);

// Compares floats by bit pattern, because == calls 0.0f and -0.0f equal. Their patterns are 0 and
// 0x80000000, so a lost sign shows.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

TYPED_TEST(PreferenceStoreTest, MissingKeysReadAsTheDefault) {
  PreferenceStore& s = *this->store;
  EXPECT_FALSE(s.HasKey("volume"));
  EXPECT_EQ(s.GetInt("volume"), 0);
  EXPECT_EQ(s.GetInt("volume", 7), 7);
  EXPECT_EQ(Bits(s.GetFloat("volume")), Bits(0.0f));
  EXPECT_EQ(s.GetFloat("volume", 2.5f), 2.5f);
  EXPECT_EQ(s.GetString("volume"), "");
  EXPECT_EQ(s.GetString("volume", "fallback"), "fallback");
}

TYPED_TEST(PreferenceStoreTest, EachKindReadsBackAsWritten) {
  PreferenceStore& s = *this->store;
  // One key is overwritten each round, and the default 42 is not in the list, so a lost value
  // cannot pass as a good read.
  for (int v : {0, -1, INT_MIN, INT_MAX}) {
    s.SetInt("i", v);
    EXPECT_EQ(s.GetInt("i", 42), v);
  }
  // 1e-38f and denorm_min lie below the smallest normal float, about 1.18e-38, so flushing them to
  // zero or rounding through short text would change their bits.
  for (float v : {0.1f, -0.0f, 1e-38f, 3.4e38f, std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::denorm_min()}) {
    s.SetFloat("f", v);
    EXPECT_EQ(Bits(s.GetFloat("f", 42.0f)), Bits(v)) << v;
  }
  // The default "unset" tells a stored empty string from a missing key. The quotes would break SQL
  // pasted together from the value.
  for (std::string_view v : {"", "windowed", "Grüße 🎮", "it's \"quoted\""}) {
    s.SetString("s", v);
    EXPECT_EQ(s.GetString("s", "unset"), v);
  }
  EXPECT_TRUE(s.HasKey("i") && s.HasKey("f") && s.HasKey("s"));
}

// Reading with another kind gives the reader's default, never a converted value.
TYPED_TEST(PreferenceStoreTest, ReadingAnotherKindGivesTheDefault) {
  PreferenceStore& s = *this->store;
  s.SetInt("i", 1);
  s.SetFloat("f", 1.0f);
  s.SetString("s", "1");
  // The stored 1, 1.0f and "1" convert easily into one another, so a converting read would give 1
  // or "1" here and not -5 or "d".
  EXPECT_EQ(s.GetFloat("i", -5.0f), -5.0f);
  EXPECT_EQ(s.GetString("i", "d"), "d");
  EXPECT_EQ(s.GetInt("f", -5), -5);
  EXPECT_EQ(s.GetString("f", "d"), "d");
  EXPECT_EQ(s.GetInt("s", -5), -5);
  EXPECT_EQ(s.GetFloat("s", -5.0f), -5.0f);
}

// A key holds one value of one kind. After each write the previous kind must read as its default,
// which fails if kinds are kept side by side.
TYPED_TEST(PreferenceStoreTest, WritingAnotherKindReplacesTheValue) {
  PreferenceStore& s = *this->store;
  s.SetInt("k", 5);
  s.SetString("k", "text");
  EXPECT_EQ(s.GetInt("k", -1), -1);
  EXPECT_EQ(s.GetString("k"), "text");
  s.SetFloat("k", 0.5f);
  EXPECT_EQ(s.GetString("k", "gone"), "gone");
  EXPECT_EQ(s.GetFloat("k"), 0.5f);
  s.SetInt("k", 9);
  EXPECT_EQ(s.GetFloat("k", -1.0f), -1.0f);
  EXPECT_EQ(s.GetInt("k"), 9);
}

// Keys compare by their exact bytes, including views that are not NUL-terminated.
TYPED_TEST(PreferenceStoreTest, KeysAreExact) {
  PreferenceStore& s = *this->store;
  const std::string_view longer = "volume_master";
  // The view covers six bytes, but the memory goes on with "_master". Code that took data() as a C
  // string would store the longer key, which the HasKey(longer) check below catches.
  s.SetInt(longer.substr(0, 6), 1);
  s.SetInt("Volume", 2);
  s.SetInt("", 3);
  // The length is given because a view built from the bare literal would stop at the NUL and
  // become "a". The final HasKey("a") shows the store does not cut it either.
  s.SetInt(std::string_view("a\0b", 3), 4);
  EXPECT_EQ(s.GetInt("volume"), 1);
  EXPECT_FALSE(s.HasKey(longer));
  EXPECT_EQ(s.GetInt("Volume"), 2);
  EXPECT_EQ(s.GetInt(""), 3);
  EXPECT_EQ(s.GetInt(std::string_view("a\0b", 3)), 4);
  EXPECT_FALSE(s.HasKey("a"));
}

TYPED_TEST(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKey) {
  PreferenceStore& s = *this->store;
  s.SetInt("a", 1);
  s.SetString("b", "two");
  s.DeleteKey("a");
  // Deleting an absent key must leave the other entries alone.
  s.DeleteKey("never-set");
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_EQ(s.GetInt("a", -1), -1);
  EXPECT_EQ(s.GetString("b"), "two");
  s.SetInt("a", 3);  // a deleted key can be written again
  EXPECT_EQ(s.GetInt("a"), 3);
}

TYPED_TEST(PreferenceStoreTest, DeleteAllEmptiesTheStoreAndItStaysUsable) {
  PreferenceStore& s = *this->store;
  s.SetInt("a", 1);
  s.SetFloat("b", 2.0f);
  s.SetString("c", "3");
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("a") || s.HasKey("b") || s.HasKey("c"));
  s.SetInt("a", 4);
  EXPECT_EQ(s.GetInt("a"), 4);
}

// A refused write changes nothing: an existing key keeps its old value, and a new key is not
// created.
TYPED_TEST(PreferenceStoreTest, NanIsRefusedAndLogged) {
  PreferenceStore& s = *this->store;
  s.SetFloat("gamma", 1.5f);
  s.SetFloat("gamma", std::numeric_limits<float>::quiet_NaN());
  // Negating flips the sign bit, so a check against a single NaN bit pattern would let this one
  // through.
  s.SetFloat("fresh", -std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(s.GetFloat("gamma"), 1.5f);
  EXPECT_FALSE(s.HasKey("fresh"));
  EXPECT_TRUE(Log::Contains("'gamma' not set: NaN"));
}

TYPED_TEST(PreferenceStoreTest, ATransactionsWritesAreSeenInsideAndKeptTogether) {
  PreferenceStore& s = *this->store;
  s.SetInt("old", 1);
  s.SetString("gone", "x");
  const bool ok = s.Transaction([&] {
    // The read must work inside the transaction: old is 1, so new becomes 2 before old is deleted.
    s.SetInt("new", s.GetInt("old") + 1);
    s.DeleteKey("old");
    s.DeleteKey("gone");
    // A nested transaction's write has to be there once the outer one has returned.
    s.Transaction([&] { s.SetFloat("nested", 0.5f); });
    EXPECT_FALSE(s.HasKey("old"));
    EXPECT_EQ(s.GetInt("new"), 2);
  });
  EXPECT_TRUE(ok);
  EXPECT_FALSE(s.HasKey("old") || s.HasKey("gone"));
  EXPECT_EQ(s.GetInt("new"), 2);
  EXPECT_EQ(s.GetFloat("nested"), 0.5f);

  EXPECT_TRUE(s.Transaction([&] {
    // Order matters within a transaction: the wipe takes "new", committed earlier, but must spare
    // "only", written after it.
    s.DeleteAll();
    s.SetInt("only", 3);
    EXPECT_FALSE(s.HasKey("new"));
  }));
  EXPECT_FALSE(s.HasKey("new"));
  EXPECT_EQ(s.GetInt("only"), 3);
}

TYPED_TEST(PreferenceStoreTest, KeysAreListedByPrefixInOrderAndAsATransactionSeesThem) {
  PreferenceStore& s = *this->store;
  s.SetInt("PSUInstall: 1", 1);
  s.SetString("InstalledPSUName1", "Volt");
  s.SetInt("PSUInstall: 0", 1);
  s.SetFloat("Balance", 10);
  using Keys = std::vector<std::string>;
  // The keys were written out of order, so the sorting is the store's work. "InstalledPSUName1"
  // contains PSU but does not start with it, so it is left out.
  EXPECT_EQ(s.Keys("PSU"), (Keys{"PSUInstall: 0", "PSUInstall: 1"}));
  EXPECT_EQ(s.Keys(), (Keys{"Balance", "InstalledPSUName1", "PSUInstall: 0", "PSUInstall: 1"}));
  EXPECT_TRUE(s.Keys("psu").empty());
  s.Transaction([&] {
    s.DeleteKey("PSUInstall: 0");
    s.SetInt("PSUInstall: 2", 1);
    // Pending changes are merged into the listing: from 0 and 1, the delete takes 0 and the write
    // adds 2.
    EXPECT_EQ(s.Keys("PSU"), (Keys{"PSUInstall: 1", "PSUInstall: 2"}));
    s.DeleteAll();
    s.SetInt("PSUInstall: 3", 1);
    EXPECT_EQ(s.Keys(), (Keys{"PSUInstall: 3"}));
  });
  EXPECT_EQ(s.Keys(), (Keys{"PSUInstall: 3"}));
}

// Runs on SQLite alone, since it needs a file that a second store can open.
TEST(SqliteTransactionTest, CommittedChangesOutliveTheStoreAndARefusedOneLeavesNoTrace) {
  test::TempDir dir;
  const auto file = dir.path() / "prefs.db";
  {
    auto store = SqlitePreferenceStore::Open(file);
    store->SetInt("3SSDInstall: 0", 1);
    EXPECT_TRUE(store->Transaction([&] {
      store->SetInt("3SSDInstall: 4", 1);
      store->DeleteKey("3SSDInstall: 0");
    }));

    // Another process holding the write lock makes the whole change fail, memory included.
    test::RawDb other(file);
    // BEGIN IMMEDIATE takes the write lock at once, without writing anything. The test stops here
    // if that fails, as the refusal below depends on the lock.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    Log::Clear();
    EXPECT_FALSE(store->Transaction([&] {
      store->SetInt("3SSDInstall: 7", 1);
      store->DeleteKey("3SSDInstall: 4");
    }));
    EXPECT_TRUE(Log::Contains("none of it is kept"));
    // Key 4 was deleted inside the refused transaction, so finding it shows that the store's own
    // view was put back too.
    EXPECT_TRUE(store->HasKey("3SSDInstall: 4"));
    EXPECT_FALSE(store->HasKey("3SSDInstall: 7"));
    other.Exec("ROLLBACK");
  }
  // The first store is closed by now, so these values come from the file: 0 was deleted, 4
  // committed and 7 refused.
  auto reopened = SqlitePreferenceStore::Open(file);
  EXPECT_FALSE(reopened->HasKey("3SSDInstall: 0"));
  EXPECT_FALSE(reopened->HasKey("3SSDInstall: 7"));
  EXPECT_EQ(reopened->GetInt("3SSDInstall: 4"), 1);
}

}  // namespace
}  // namespace kb
