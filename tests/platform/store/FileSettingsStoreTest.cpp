// The file backend when things go wrong: damaged files, unusable directories, failing saves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StoreTestSupport.h"
#include "platform/Log.h"
#include "platform/store/FileSettingsStore.h"

namespace {
// A file with a correct checksum, so that only the named fault is wrong in it.
std::string Sealed(const std::string& body) {
  // Eight hexadecimal digits and the closing zero; %08x pads small checksums to the full width.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", SettingsSerializer::Checksum(body));
  // The checksum covers every byte before its own line, including the last line end, but not the
  // line itself.
  return body + "checksum crc32 " + hex + "\n";
}

std::string GoodFile() {
  // The line end inside Version makes sure that the file holds an escape sequence.
  return SettingsSerializer::Serialize({{"Coins", 250}, {"Level", 9}, {"Version", std::string("1.0\n")}});
}

struct Damage {
  // Becomes part of the test's name, so it must be unique in the table and made of letters and
  // digits only.
  const char* name;
  std::string content;
  const char* reason;  // a fragment the error line must hold
};

std::vector<Damage> DamageTable() {
  std::string good = GoodFile();
  std::string badDigit = good;
  // 250 becomes 350, still a valid number, so nothing but the checksum can give the change away.
  badDigit[badDigit.find("250")] = '3';
  std::string binary;
  // The bytes run 11, 48, 85 and so on. As 37 is odd, the first 256 steps give every byte value
  // once, zero and line ends included, and the content is the same in each run.
  for (int i = 0; i < 300; ++i) binary += static_cast<char>((i * 37 + 11) % 256);
  return {
      {"Empty", "", "empty"},
      {"CutMidLine", good.substr(0, good.size() / 2), "cut short"},
      {"CutBeforeChecksum", good.substr(0, good.find("checksum")), "cut short"},
      {"Garbage", binary, "not a settings file"},
      {"TextFile", "Coins=250\nLevel=9\n", "not a settings file"},
      {"BadChecksum", badDigit, "checksum does not match"},
      {"MalformedChecksum", good.substr(0, good.find("checksum")) + "checksum crc32 xyz\n", "malformed"},
      {"VersionNotANumber", Sealed("meeple-muster settings one\ni Coins 250\n"), "version \"one\""},
      {"WindowsLineEnds", "meeple-muster settings 1\r\n", "version"},
      {"TextAfterChecksum", good + "i Coins 999\n", "after its checksum line"},
      {"DuplicateKey", Sealed("meeple-muster settings 1\ni Coins 1\ns Coins \"a\"\n"), "line 3"},
      {"IntOutOfRange", Sealed("meeple-muster settings 1\ni Coins 99999999999\n"), "int range"},
      {"IntWithJunk", Sealed("meeple-muster settings 1\ni Coins 12abc\n"), "not a whole number"},
      {"UnknownEntry", Sealed("meeple-muster settings 1\nx Coins 1\n"), "not an entry"},
      {"UnquotedString", Sealed("meeple-muster settings 1\ns Version 1.0\n"), "double quotes"},
      {"BadEscape", Sealed("meeple-muster settings 1\ns Version \"\\q\"\n"), "unknown escape"},
      {"ShortHexEscape", Sealed("meeple-muster settings 1\ns Version \"\\x4\"\n"), "two hexadecimal"},
      {"RawTabInString", Sealed("meeple-muster settings 1\ns Version \"a\tb\"\n"), "control character"},
      {"KeyWithoutValue", Sealed("meeple-muster settings 1\ni Coins\n"), "no value"},
  };
}

class DamagedFileTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFileTest, IsReportedOnceKeptAsideAndReplacedByDefaults) {
  const Damage& damage = GetParam();
  ScratchDirectory directory;
  WriteFile(directory / "settings.txt", damage.content);

  LogCapture log;
  // No known settings are given here, so a stale checksum condemns the file. With GAME_KEYS the
  // same kind of change is accepted, as a later test shows.
  FileSettingsStore store(directory.Path());
  ASSERT_EQ(log.Lines().size(), 1u);
  const std::string& line = log.Lines()[0].text;
  EXPECT_EQ(log.Lines()[0].level, LogLevel::ERROR);
  EXPECT_NE(line.find(directory / "settings.txt"), std::string::npos) << line;
  EXPECT_NE(line.find(damage.reason), std::string::npos) << line;

  auto aside = EntriesStartingWith(directory.Path(), "settings.bad-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(line.find(aside[0]), std::string::npos) << line;
  EXPECT_EQ(ReadFile(directory / aside[0]), damage.content);
  // The file was moved, not copied: its bytes are under the new name and the old name is free for
  // the next save.
  EXPECT_FALSE(std::filesystem::exists(directory / "settings.txt"));

  // Asked separately because GetInt with a default of 0 could not tell a missing key from a stored
  // 0.
  EXPECT_FALSE(store.HasKey("Coins"));
  EXPECT_EQ(store.GetInt("Coins", 0), 0);
  EXPECT_TRUE(store.IsPersisting());

  store.SetInt("Coins", 11);
  // Opened while the first store is still alive. Within one process this brings no warning about a
  // second copy, so the line count below stays at 1.
  FileSettingsStore reopened(directory.Path());
  EXPECT_EQ(reopened.GetInt("Coins", 0), 11);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(ReadFile(directory / aside[0]), damage.content);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedFileTest, ::testing::ValuesIn(DamageTable()),
                         [](const auto& info) { return info.param.name; });

TEST(FileSettingsStore, AMissingFileIsAnEmptyStoreWithoutComplaint) {
  ScratchDirectory directory;
  LogCapture log;
  // None of these three levels exists yet. Opening must not complain, and the first save must find
  // or make them.
  FileSettingsStore store(directory / "not/yet/there");
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(store.GetInt("Level", 1), 1);
  store.SetInt("Level", 2);
  EXPECT_EQ(FileSettingsStore(directory / "not/yet/there").GetInt("Level", 1), 2);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(FileSettingsStore, EarlierBadFilesAreNeverOverwritten) {
  // Several damaged files within one second must each get their own name.
  ScratchDirectory directory;
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    // Each round can write settings.txt anew because the store before it moved the damaged one
    // away.
    WriteFile(directory / "settings.txt", "damaged " + std::to_string(i));
    FileSettingsStore store(directory.Path());
  }
  EXPECT_EQ(log.Count(LogLevel::ERROR), 3);
  std::vector<std::string> contents;
  for (const auto& name : EntriesStartingWith(directory.Path(), "settings.bad-"))
    contents.push_back(ReadFile(directory / name));
  // Sorted by content, so the test does not depend on how the files set aside are named.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"damaged 0", "damaged 1", "damaged 2"}));
}

TEST(FileSettingsStore, AStoreThatIsNoRegularFileIsMovedAsideWithoutWaiting) {
  for (const bool fifo : {false, true}) {
    ScratchDirectory directory;
    if (fifo) {
      // Opening a FIFO for reading waits for a writer that never comes.
      ASSERT_EQ(::mkfifo((directory / "settings.txt").c_str(), 0600), 0);
    } else {
      // A directory in the store's place must be moved with everything in it; the file inside
      // shows that nothing was deleted.
      std::filesystem::create_directory(directory / "settings.txt");
      WriteFile(directory / "settings.txt/keep-me", "player's file");
    }
    LogCapture log;
    FileSettingsStore store(directory.Path());
    ASSERT_EQ(log.Count(LogLevel::ERROR), 1) << fifo;
    EXPECT_TRUE(log.Contains("not a regular file")) << fifo;
    auto aside = EntriesStartingWith(directory.Path(), "settings.bad-");
    ASSERT_EQ(aside.size(), 1u);
    if (!fifo) {
      EXPECT_EQ(ReadFile(directory / aside[0] + "/keep-me"), "player's file");
    }
    // With the odd entry out of the way, an ordinary file can be saved under the name again.
    store.SetInt("Coins", 3);
    EXPECT_EQ(FileSettingsStore(directory.Path()).GetInt("Coins", 0), 3);
  }
}

// The names and types that the lines of a hand-changed file are held against. Version is text and
// the other two are whole numbers, so Level "9" in quotes is refused.
const KnownSettings GAME_KEYS = {{"Coins", {KnownSetting::INT, true}},
                                 {"Level", {KnownSetting::INT, true}},
                                 {"Version", {KnownSetting::STRING, false}}};

std::string WithCrlf(const std::string& text) {
  std::string out;
  // Only real line ends change. The one inside Version is stored as a backslash and an n, so the
  // value reads back the same.
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

TEST(FileSettingsStore, AStoreChangedByHandKeepsItsValuesAndIsWrittenAgain) {
  const std::string good = GoodFile();
  // Everything up to the checksum line, so it still ends with the line end of the last entry.
  const std::string body = good.substr(0, good.find("checksum"));
  std::string edited = good;
  // Three characters become four while the checksum line stays as it was, as when a player edits
  // the number in a text editor.
  edited.replace(edited.find("250"), 3, "9000");
  struct Case {
    const char* name;
    std::string content;
    int coins;
  } cases[] = {
      {"LineEndsConverted", WithCrlf(good), 250},
      {"ValueEditedChecksumStale", edited, 9000},
      {"ChecksumLineRemoved", body, 250},
      {"BlankLinesAdded", body + "\n\n", 250},
  };
  for (const auto& c : cases) {
    ScratchDirectory directory;
    WriteFile(directory / "settings.txt", c.content);
    LogCapture log;
    {
      FileSettingsStore store(directory.Path(), GAME_KEYS);
      EXPECT_EQ(store.GetInt("Coins", 0), c.coins) << c.name;
      EXPECT_EQ(store.GetInt("Level", 0), 9) << c.name;
      EXPECT_EQ(store.GetString("Version", ""), "1.0\n") << c.name;
      EXPECT_TRUE(store.IsPersisting()) << c.name;
    }
    // One warning and no error: the values were accepted, so nothing is set aside.
    ASSERT_EQ(log.Lines().size(), 1u) << c.name;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::WARNING) << c.name;
    EXPECT_TRUE(EntriesStartingWith(directory.Path(), "settings.bad-").empty()) << c.name;
    // Written back in the normal form: the next start reads it without a word.
    EXPECT_EQ(ReadFile(directory / "settings.txt"),
              SettingsSerializer::Serialize({{"Coins", c.coins}, {"Level", 9}, {"Version", std::string("1.0\n")}}))
        << c.name;
    // The first store's rewrite left a matching checksum, so this start adds no second line to the
    // log.
    FileSettingsStore again(directory.Path(), GAME_KEYS);
    EXPECT_EQ(log.Lines().size(), 1u) << c.name;
  }
}

TEST(FileSettingsStore, AChangedStoreWithALineThatIsNoKnownSettingIsMovedAside) {
  const std::string header = "meeple-muster settings 1\n";
  // None of these has a checksum line, so each line is judged by itself, and one bad line rejects
  // the whole file, the good Coins entry included. The cut one is the subtle case: "i Coins 25"
  // looks like a valid entry, and only its missing line end tells that it may have been 250.
  for (const std::string& content : {header + "i Coins 250\ni Coinz 5\n",           // unknown key
                                     header + "i Coins 250\ns Level \"9\"\n",        // wrong type
                                     header + "i Level 9\ni Coins 25",                 // cut mid-line
                                     header + "i Coins 250\ni Coins 251\n",          // given twice
                                     header + "Coins=250\n"}) {
    ScratchDirectory directory;
    WriteFile(directory / "settings.txt", content);
    LogCapture log;
    FileSettingsStore store(directory.Path(), GAME_KEYS);
    EXPECT_EQ(log.Count(LogLevel::ERROR), 1) << content;
    EXPECT_FALSE(store.HasKey("Coins")) << content;
    const auto aside = EntriesStartingWith(directory.Path(), "settings.bad-");
    ASSERT_EQ(aside.size(), 1u) << content;
    EXPECT_EQ(ReadFile(directory / aside[0]), content);
  }
}

TEST(FileSettingsStore, ANewerGamesStoreIsReadForKnownKeysAndNeverWrittenOver) {
  struct Case {
    std::string content;
    // The version 2 file has an entry type f that this version does not know, yet Coins is still
    // read from it. The version 7 file is no list of entries at all, so the default 0 comes back.
    int coins;  // what this game reads from it; 0 when nothing
  } cases[] = {
      {Sealed("meeple-muster settings 2\ni Coins 250\ni Level 9\nf Speed 1.5\n"), 250},
      {"meeple-muster settings 7\r\n{\"Coins\": 250}\r\n", 0},
  };
  for (const auto& c : cases) {
    ScratchDirectory directory;
    WriteFile(directory / "settings.txt", c.content);
    LogCapture log;
    FileSettingsStore store(directory.Path(), GAME_KEYS);
    EXPECT_EQ(store.GetInt("Coins", 0), c.coins);
    // Holds even when nothing could be read: a newer file is neither damaged nor ours to replace.
    EXPECT_FALSE(store.IsPersisting());
    store.SetInt("Coins", 1);
    store.SetInt("Level", 1);
    EXPECT_EQ(store.GetInt("Coins", 0), 1) << "the run goes on in memory";
    // The two SetInt calls were not saved, but they add nothing to the one warning given on
    // opening.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::WARNING);
    EXPECT_TRUE(log.Contains("newer version"));
    // Byte for byte the same, the carriage returns of the second case included.
    EXPECT_EQ(ReadFile(directory / "settings.txt"), c.content);
    EXPECT_TRUE(EntriesStartingWith(directory.Path(), "settings.bad-").empty());
  }
}

TEST(FileSettingsStore, ASecondCopyOnTheSameDirectoryReadsButNeverSaves) {
  ScratchDirectory directory;
  WriteFile(directory / "settings.txt", GoodFile());
  // Another process holds the directory, as a running copy of the game does.
  int ready[2], done[2];
  // Two pipes keep the order: over ready the child tells that its store is open, and over done the
  // parent tells it to finish. Without them the parent might open first and become the owner.
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  // A real second process is needed, as two stores in one process do not get in each other's way
  // in the tests above.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    {
      // The inner block closes the store before _exit, which runs no destructors of local objects.
      FileSettingsStore owner(directory.Path(), GAME_KEYS);
      char c = 1;
      (void)!::write(ready[1], &c, 1);
      (void)!::read(done[0], &c, 1);
    }
    ::_exit(0);
  }
  char c = 0;
  // Blocks until the child's byte arrives, so the directory is certainly held when the second
  // store opens.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  {
    LogCapture log;
    FileSettingsStore second(directory.Path(), GAME_KEYS);
    EXPECT_FALSE(second.IsPersisting());
    EXPECT_EQ(second.GetInt("Level", 0), 9);
    second.SetInt("Level", 1);
    // The new Level lives only in the second store's memory; the file still holds 9.
    EXPECT_EQ(ReadFile(directory / "settings.txt"), GoodFile());
    EXPECT_EQ(log.Count(LogLevel::WARNING, "another copy of the game"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  (void)!::write(done[1], &c, 1);
  // Waiting for the child's end comes before the next store opens, or that one could still find
  // the directory held.
  int status = 0;
  ::waitpid(child, &status, 0);
  // Once the first copy has gone, the directory is free again.
  LogCapture log;
  FileSettingsStore next(directory.Path(), GAME_KEYS);
  EXPECT_TRUE(next.IsPersisting());
  EXPECT_TRUE(log.Lines().empty());
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

TEST(FileSettingsStore, AnUnusableDataDirectoryKeepsValuesInMemory) {
  ScratchDirectory directory;
  WriteFile(directory / "plain-file", "not a directory");

  LogCapture log;
  // A directory cannot be made beneath a plain file, so no save can ever work here.
  FileSettingsStore store(directory / "plain-file/data");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::ERROR);
  EXPECT_TRUE(log.Contains(directory / "plain-file/data"));
  EXPECT_FALSE(store.IsPersisting());

  store.SetInt("Coins", 40);
  store.SetString("Version", "1.2");
  store.SetInt("Coins", 41);
  EXPECT_EQ(store.GetInt("Coins", 0), 41);
  EXPECT_EQ(store.GetString("Version", ""), "1.2");
  // Three changes later the log still holds only the error from opening: a store that does not
  // persist does not complain at each Set.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(ReadFile(directory / "plain-file"), "not a directory");
}

TEST(FileSettingsStore, FailingSavesAreLoggedOnceAndRecover) {
  ScratchDirectory directory;
  std::string data = directory / "data";
  LogCapture log;
  FileSettingsStore store(data);
  store.SetInt("Coins", 1);

  // The directory vanishes under the running game (a removed drive, a cleaning tool).
  std::filesystem::remove_all(data);
  // A save does not make the directory again, so both of these fail, but only the first is logged.
  store.SetInt("Coins", 2);
  store.SetInt("Coins", 3);
  EXPECT_EQ(log.Count(LogLevel::ERROR, "cannot save"), 1);
  EXPECT_EQ(store.GetInt("Coins", 0), 3);

  std::filesystem::create_directory(data);
  // Each save writes all values, not just the changed one. So this one also brings Coins 3 to
  // disk, whose own save had failed, and the log tells once that saving works again.
  store.SetInt("Level", 5);
  EXPECT_EQ(log.Count(LogLevel::INFO, "works again"), 1);
  FileSettingsStore reopened(data);
  EXPECT_EQ(reopened.GetInt("Coins", 0), 3);
  EXPECT_EQ(reopened.GetInt("Level", 0), 5);
  EXPECT_EQ(log.Count(LogLevel::ERROR), 1);
}

TEST(FileSettingsStore, LeftoversOfADeadWriterAreCleanedUp) {
  ScratchDirectory directory;
  WriteFile(directory / "settings.txt", GoodFile());
  // Process ids above the kernel's limit (4194304) never belong to a live process.
  WriteFile(directory / "settings.txt.tmp-999999999", "half a write");
  // Its ending is not a process id, so no owner can be shown to be dead and the file must stay.
  WriteFile(directory / "settings.txt.tmp-notapid", "someone else's");
  // The parent process is alive while this test runs, so its temporary counts as in use.
  std::string liveOwner = "settings.txt.tmp-" + std::to_string(::getppid());
  WriteFile(directory / liveOwner, "a running writer's");

  LogCapture log;
  FileSettingsStore store(directory.Path());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(store.GetInt("Coins", 0), 250);
  // Only the dead writer's file is gone. The expected list is in name order, where digits come
  // before letters.
  EXPECT_EQ(EntriesStartingWith(directory.Path(), "settings.txt.tmp-"),
            (std::vector<std::string>{liveOwner, "settings.txt.tmp-notapid"}));
}

TEST(FileSettingsStore, TheFileIsPrivateAndInTheDocumentedFormat) {
  ScratchDirectory directory;
  FileSettingsStore store(directory / "data");
  store.SetInt("Coins", 120);
  store.SetString("Version", "1.2\tbeta\n");
  // Compares the whole file, so a change to the header, the entry order, the escapes or the
  // checksum line breaks this test. The tab and the line end in Version are each written as a
  // backslash and a letter.
  EXPECT_EQ(ReadFile(directory / "data/settings.txt"),
            Sealed("meeple-muster settings 1\ni Coins 120\ns Version \"1.2\\tbeta\\n\"\n"));
  // The standard CRC-32, so that any other reader of this format can check it too.
  EXPECT_EQ(SettingsSerializer::Checksum("123456789"), 0xCBF43926u);
  struct stat info {};
  ASSERT_EQ(::stat((directory / "data").c_str(), &info), 0);
  // The directory is open to its owner only, and the file below is readable and writable by the
  // owner and has no execute bit. The mask leaves out the file type bits that stat also returns.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((directory / "data/settings.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}
}  // namespace
