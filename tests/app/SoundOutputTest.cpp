// What the desktop game really plays: the window build under a virtual display wins a level
// with OpenAL Soft writing its output to a wave file, and sox reads it back. The sound is there,
// it never clips, and the music sits under the effects. A machine whose audio device cannot be
// opened gets one line saying so and a game that plays on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
bool OnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SoundOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef MM_HAVE_OPENAL
    GTEST_SKIP() << "the desktop build has no OpenAL (install libopenal-dev)";
#endif
    const char* bin = std::getenv("MM_BINARY");
    if (!bin) GTEST_SKIP() << "MM_BINARY is not set (run through ctest)";
    for (const char* tool : {"sox", "xvfb-run"})
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    binary = bin;
    dir = fs::temp_directory_path() / ("mm-sound-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }

  // Runs the window build under a virtual display with OpenAL Soft's configuration `config`;
  // returns the exit status and keeps standard error in `log`.
  int RunWindow(const std::string& config, const std::string& args) {
    const fs::path conf = dir / "alsoft.conf";
    std::ofstream(conf) << config;
    const std::string cmd = "ALSOFT_CONF='" + conf.string() + "' timeout 300 xvfb-run -a -s '-screen 0 640x1000x24' '" +
                            binary + "' --data-dir '" + (dir / "data").string() + "' " + args + " >/dev/null 2>'" +
                            (dir / "log.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    log = ReadFile(dir / "log.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string binary;
  fs::path dir;
  std::string log;
};

// Loudness of 50 ms windows of a mono 16-bit stream, as root mean square of full scale.
std::vector<double> WindowLevels(const std::string& raw, int rate) {
  const std::size_t window = static_cast<std::size_t>(rate / 20);
  const std::size_t samples = raw.size() / 2;
  std::vector<double> levels;
  for (std::size_t start = 0; start + window <= samples; start += window) {
    double sum = 0;
    for (std::size_t i = start; i < start + window; ++i) {
      std::int16_t s;
      std::copy_n(raw.data() + 2 * i, 2, reinterpret_cast<char*>(&s));
      sum += (s / 32768.0) * (s / 32768.0);
    }
    levels.push_back(std::sqrt(sum / static_cast<double>(window)));
  }
  return levels;
}
}  // namespace

TEST_F(SoundOutputTest, AWonLevelIsHeardWithoutClippingAndTheMusicUnderTheEffects) {
  const fs::path wav = dir / "out.wav";
  ASSERT_EQ(RunWindow("[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\n[wave]\nfile=" + wav.string() + "\n",
                      "--autoplay 1 --seed 3"),
            0)
      << log;
  EXPECT_EQ(log.find("No sound"), std::string::npos) << log;
  ASSERT_TRUE(fs::exists(wav));

  // sox reads the file as it was written and reports its peak.
  const fs::path statOut = dir / "stat.txt";
  ASSERT_EQ(std::system(("sox '" + wav.string() + "' -n stat 2>'" + statOut.string() + "'").c_str()), 0);
  const std::string stat = ReadFile(statOut);
  const auto at = stat.find("Maximum amplitude:");
  ASSERT_NE(at, std::string::npos) << stat;
  const double peak = std::atof(stat.c_str() + at + 18);
  EXPECT_GT(peak, 0.05) << "not silent\n" << stat;
  EXPECT_LT(peak, 0.98) << "clear of 0 dBFS\n" << stat;

  // The levels over time, from a mono copy sox makes: the music plays all along, so the median
  // window is the music alone; the loudest windows are the effects.
  const fs::path raw = dir / "mono.raw";
  ASSERT_EQ(std::system(("sox '" + wav.string() + "' -t raw -e signed -b 16 -c 1 -r 16000 '" + raw.string() +
                         "' 2>/dev/null")
                            .c_str()),
            0);
  std::vector<double> levels = WindowLevels(ReadFile(raw), 16000);
  // Before the game's first frame the device plays nothing.
  while (!levels.empty() && levels.front() < 1e-4) levels.erase(levels.begin());
  ASSERT_GT(levels.size(), 40u) << "at least two seconds of sound";
  std::vector<double> sorted = levels;
  std::sort(sorted.begin(), sorted.end());
  const double music = sorted[sorted.size() / 2];
  const double effects = sorted[sorted.size() * 98 / 100];
  std::printf("sound of a won level: peak %.3f of full scale, music %.4f rms, effects %.4f rms\n", peak, music,
              effects);
  EXPECT_GT(music, 1e-3) << "the music plays";
  EXPECT_GT(effects, 2.5 * music) << "the effects stand out over the music by 8 dB or more";
}

TEST_F(SoundOutputTest, AnAudioDeviceThatCannotOpenIsReportedOnceAndTheGamePlaysOn) {
  ASSERT_EQ(RunWindow("[general]\ndrivers=no-such-device\n", "--frames 90"), 0) << log;
  std::size_t lines = 0;
  for (std::size_t at = log.find("No sound"); at != std::string::npos; at = log.find("No sound", at + 1)) ++lines;
  EXPECT_EQ(lines, 1u) << log;
}
