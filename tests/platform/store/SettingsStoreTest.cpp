// The store contract shared by every backend, and the process-wide current store.
#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "platform/Log.h"
#include "platform/store/FileSettingsStore.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/store/SettingsStore.h"

namespace {
// Holds the memory and file stores to one contract by running each parameterised test on both,
// then covers what needs a file: values surviving a reopen and batches delaying the write. The
// last tests cover the process-wide current store, which must reset after itself, and the
// comparison that decides whether one settings map is further on than another. These strings feed
// both the contract round trip and the reopening test, so a string added here is tried in memory,
// in a live file store and after a reload. The NUL entry needs its explicit length of 8, or the
// string would end at "nul".
const std::vector<std::string> AWKWARD_STRINGS = {
    "",
    "plain",
    "two\nlines\n",
    "\ttabbed\t and  spaced ",
    "back\\slash \\n not a newline",
    "\"quoted\"",
    "carriage\r\nreturn",
    std::string("nul\0byte", 8),
    "\x01\x1f\x7f controls",
    "unicode: Meeple \xC3\xA9t\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x8E\xB2 \xE6\x97\xA5\xE6\x9C\xAC",
    "checksum crc32 00000000",
    std::string(5000, 'x') + "\n" + std::string(5000, 'y'),
};

// Runs the same contract on a memory store and on a file store in a scratch directory.
class StoreContractTest : public ::testing::TestWithParam<bool> {
 protected:
  // The test parameter picks the backend: true opens a file store in the scratch directory, false
  // a memory store.
  void SetUp() override {
    if (GetParam())
      _store = std::make_unique<FileSettingsStore>(_directory.Path());
    else
      _store = std::make_unique<MemorySettingsStore>();
  }
  SettingsStore& Store() { return *_store; }

  // Declared before the store so that it is destroyed after it: the file store closes while its
  // directory still exists.
  ScratchDirectory _directory;
  std::unique_ptr<SettingsStore> _store;
};

TEST_P(StoreContractTest, MissingKeysGiveTheDefault) {
  EXPECT_EQ(Store().GetInt("Level", 1), 1);
  EXPECT_EQ(Store().GetString("Version", "none"), "none");
  // Asked after the reads on purpose: falling back to a default must not create the key.
  EXPECT_FALSE(Store().HasKey("Level"));
}

TEST_P(StoreContractTest, IntsAndAwkwardStringsRoundTrip) {
  // The default of 7 below is not among these values, so a lost write cannot pass for a stored
  // one.
  for (int value : {0, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    Store().SetInt("Coins", value);
    EXPECT_EQ(Store().GetInt("Coins", 7), value);
  }
  for (const auto& value : AWKWARD_STRINGS) {
    Store().SetString("Version", value);
    EXPECT_EQ(Store().GetString("Version", "default"), value);
  }
  // The string writes under another key must leave this one in place.
  EXPECT_TRUE(Store().HasKey("Coins"));
}

TEST_P(StoreContractTest, AKeyHoldsOneValueOfOneType) {
  Store().SetString("Level", "seven");
  // A stored string is not converted or reported as an int: the read falls back to its default,
  // just as for a missing key.
  EXPECT_EQ(Store().GetInt("Level", 1), 1);
  // Writing the other type replaces the string, so the later string read gives its default and not
  // "seven".
  Store().SetInt("Level", 7);
  EXPECT_EQ(Store().GetInt("Level", 1), 7);
  EXPECT_EQ(Store().GetString("Level", "none"), "none");
  EXPECT_TRUE(Store().HasKey("Level"));
}

TEST_P(StoreContractTest, KeysThatCannotBeSavedAreRefusedWithAnError) {
  for (const std::string key : {"", "two words", "tab\tkey", "line\nkey", "caf\xC3\xA9"}) {
    // A fresh capture for each key, so the two expected errors are one from each setter below.
    LogCapture log;
    Store().SetInt(key, 3);
    Store().SetString(key, "x");
    EXPECT_EQ(log.Count(LogLevel::ERROR, "not valid"), 2) << key;
    EXPECT_FALSE(Store().HasKey(key));
    // Neither rejected write may leave a trace: 3 would mean the int was kept after all.
    EXPECT_EQ(Store().GetInt(key, -5), -5);
  }
  // Covers ASCII punctuation except the double quote and the backslash, which this test leaves
  // open.
  Store().SetInt("odd!#$%&'()*+,-./:;<=>?@[]^_`{|}~", 1);
  EXPECT_EQ(Store().GetInt("odd!#$%&'()*+,-./:;<=>?@[]^_`{|}~", 0), 1);
}

// Each contract test runs twice, and the lambda ends the names in /Memory or /File so that a
// failure shows its backend.
INSTANTIATE_TEST_SUITE_P(Backends, StoreContractTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(FileSettingsStore, ValuesSurviveReopening) {
  ScratchDirectory directory;
  {
    LogCapture log;
    // The inner block destroys this store before the second one opens the directory, so the values
    // below can come only from disk.
    FileSettingsStore store(directory.Path());
    store.SetInt("Coins", 120);
    store.SetInt("Level", 4);
    for (std::size_t i = 0; i < AWKWARD_STRINGS.size(); ++i) store.SetString("S" + std::to_string(i), AWKWARD_STRINGS[i]);
    // Level was the int 4 until here. After reopening, the int read must give its default 1, which
    // shows the old entry did not come back from the file.
    store.SetString("Level", "replaced by a string");
    EXPECT_TRUE(log.Lines().empty());
  }
  // Created before the reopened store so that it also catches messages logged while the file is
  // being loaded.
  LogCapture log;
  FileSettingsStore reopened(directory.Path());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(reopened.GetInt("Coins", 0), 120);
  EXPECT_EQ(reopened.GetInt("Level", 1), 1);
  EXPECT_EQ(reopened.GetString("Level", ""), "replaced by a string");
  for (std::size_t i = 0; i < AWKWARD_STRINGS.size(); ++i)
    EXPECT_EQ(reopened.GetString("S" + std::to_string(i), "missing"), AWKWARD_STRINGS[i]) << i;
  // Only the store file itself (and the directory's lock): every temporary was renamed into place.
  EXPECT_EQ(EntriesStartingWith(directory.Path(), ""), (std::vector<std::string>{"settings.lock", "settings.txt"}));
}

TEST(FileSettingsStore, ABatchReachesTheFileInOneWriteAtItsOutermostEnd) {
  ScratchDirectory directory;
  FileSettingsStore store(directory.Path());
  store.SetInt("Level", 4);
  store.SetInt("Coins", 10);
  // Opens a second store on the same directory at each call, so it sees what has been written and
  // not what the first store holds in memory. The defaults of 0 differ from the values used here,
  // so a missing entry shows.
  auto onDisk = [&] {
    FileSettingsStore reader(directory.Path());  // what a game started after a kill here would read
    return std::pair(reader.GetInt("Level", 0), reader.GetInt("Coins", 0));
  };
  // Batches nest. Level goes from 4 to 5 in the outer one and Coins from 10 to 16 in the inner
  // one; the file keeps (4, 10) past the inner end and jumps to (5, 16) at the outer end.
  store.BeginBatch();
  store.SetInt("Level", 5);
  store.BeginBatch();
  store.SetInt("Coins", 16);
  store.EndBatch();
  EXPECT_EQ(onDisk(), std::pair(4, 10)) << "an inner batch does not write";
  EXPECT_EQ(store.GetInt("Coins", 0), 16) << "the store reads its own changes at once";
  store.EndBatch();
  EXPECT_EQ(onDisk(), std::pair(5, 16));
  store.SetInt("Coins", 17);  // outside a batch every change writes again
  EXPECT_EQ(onDisk(), std::pair(5, 17));
}

TEST(SettingsStoreCurrent, IsNeverNull) {
  // Null is a valid argument: the next call still has to find a working store that keeps values.
  SettingsStore::SetCurrent(nullptr);
  SettingsStore::Current().SetInt("Coins", 5);
  EXPECT_EQ(SettingsStore::Current().GetInt("Coins", 0), 5);

  auto installed = std::make_unique<MemorySettingsStore>();
  // The raw pointer is taken before ownership moves into SetCurrent, and serves to compare
  // addresses.
  SettingsStore* expected = installed.get();
  SettingsStore::SetCurrent(std::move(installed));
  EXPECT_EQ(&SettingsStore::Current(), expected);
  EXPECT_FALSE(SettingsStore::Current().HasKey("Coins"));

  SettingsStore::SetCurrent(nullptr);
  EXPECT_NE(&SettingsStore::Current(), expected);
  // The 5 written under the first null store must not reappear: going back to null gives a store
  // without earlier values.
  EXPECT_FALSE(SettingsStore::Current().HasKey("Coins"));
}
}  // namespace

TEST(SettingsSerializer, FurtherProgressIsALargerProgressValue) {
  // The flag marks what counts as progress: Coins and Level do, Sound does not.
  const KnownSettings known = {{"Coins", {KnownSetting::INT, true}},
                               {"Level", {KnownSetting::INT, true}},
                               {"Sound", {KnownSetting::INT, false}}};
  // Each case asks whether the stored map is ahead of ours. Level 10 against 9 also rules out
  // comparing as text, where "10" sorts before "9", and a string under an int setting counts for
  // nothing.
  struct Case {
    SettingsMap stored, ours;
    bool further;
  } cases[] = {
      {{{"Level", 9}, {"Coins", 40}}, {{"Level", 9}, {"Coins", 40}}, false},
      {{{"Level", 10}, {"Coins", 40}}, {{"Level", 9}, {"Coins", 40}}, true},
      {{{"Level", 9}, {"Coins", 41}}, {{"Level", 9}, {"Coins", 40}}, true},
      {{{"Level", 8}, {"Coins", 30}}, {{"Level", 9}, {"Coins", 40}}, false},
      {{{"Level", 9}, {"Sound", 1}}, {{"Level", 9}, {"Sound", 0}}, false},  // an option is no progress
      {{{"Level", std::string("12")}}, {{"Level", 9}}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(SettingsSerializer::HoldsFurtherProgress(c.stored, c.ours, known), c.further);
}
