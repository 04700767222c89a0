// Helpers for the settings store tests: a scratch directory that is removed afterwards, and
// small file reads and writes.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Gives a test its own directory, deleted with the object, plus free functions to read, replace
// and list files in it. Declare it before anything that keeps files open there, so that it is
// destroyed last.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "mm-store-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) _path = made;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    // An empty path means creation failed and there is nothing to remove. The error_code overload
    // reports failures without throwing from the destructor.
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  // A copy would delete the same directory twice.
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& Path() const { return _path; }
  std::string operator/(const std::string& name) const { return _path + "/" + name; }

 private:
  std::string _path;
};

inline std::string ReadFile(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

inline void WriteFile(const std::string& path, const std::string& content) {
  // The temporary stream closes at the end of this statement, so the content is written before
  // returning.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// Names of the directory's entries that start with the prefix, sorted.
inline std::vector<std::string> EntriesStartingWith(const std::string& directory, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  // Directory iteration has no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}
