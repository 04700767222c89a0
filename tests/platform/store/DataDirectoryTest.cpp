// Choosing and creating the per-user data directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "StoreTestSupport.h"
#include "platform/store/DataDirectory.h"

namespace {
// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : _name(name) {
    // The value is copied because the setenv or unsetenv below may make the pointer from getenv
    // invalid.
    if (const char* old = std::getenv(name)) _old = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnvironment() {
    // An empty old value is still a value and is put back as empty; only a variable that was not
    // set is cleared.
    if (_old)
      ::setenv(_name, _old->c_str(), 1);
    else
      ::unsetenv(_name);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* _name;
  std::optional<std::string> _old;
};

TEST(DataDirectory, FollowsTheUsersDataHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // XDG_DATA_HOME counts only when it is an absolute path, so an empty or relative one falls back
  // to HOME. An empty HOME is treated like a missing one and gives a directory relative to the
  // current one.
  for (const Case& c : {Case{"/xdg/data", "/home/ann", "/xdg/data/meeple-muster"},
                        Case{"", "/home/ann", "/home/ann/.local/share/meeple-muster"},
                        Case{"relative/data", "/home/ann", "/home/ann/.local/share/meeple-muster"},
                        Case{nullptr, "/home/ann", "/home/ann/.local/share/meeple-muster"},
                        Case{nullptr, nullptr, "./meeple-muster-data"},
                        Case{nullptr, "", "./meeple-muster-data"}}) {
    ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(DefaultDataDirectory(), c.expected) << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

TEST(DataDirectory, EnsureDirectoryMakesMissingParentsPrivate) {
  ScratchDirectory scratch;
  // The doubled and the trailing slash must not produce an empty path part.
  std::string deep = scratch / "a/b//c/";
  ASSERT_TRUE(EnsureDirectory(deep));
  EXPECT_TRUE(EnsureDirectory(deep)) << "an existing directory is fine";
  struct stat info {};
  for (const char* part : {"a", "a/b", "a/b/c"}) {
    ASSERT_EQ(::stat((scratch / part).c_str(), &info), 0) << part;
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type bits; the parents made on the way must be as private as the
    // last directory.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << part;
  }
}

TEST(DataDirectory, EnsureDirectoryExplainsWhyNot) {
  ScratchDirectory scratch;
  WriteFile(scratch / "file", "x");
  // The path is itself a file, has a file as its parent, or is empty.
  for (const std::string& path : {scratch / "file", scratch / "file/sub", std::string()}) {
    std::string why;
    EXPECT_FALSE(EnsureDirectory(path, &why)) << path;
    EXPECT_FALSE(why.empty()) << path;
  }
  EXPECT_EQ(ReadFile(scratch / "file"), "x");
}
}  // namespace
