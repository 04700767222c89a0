// Runs the game: in a window when the desktop build has one, otherwise headless; with
// --autoplay, the built-in player plays the levels and reports each one.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/Run.h"
#include "autoplay/AutoPlayer.h"
#include "content/Game.h"
#include "platform/Log.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/services/Audio.h"

#ifdef MM_HAVE_SDL
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/render/gl/GlRenderer.h"
#endif
#ifdef MM_HAVE_OPENAL
#include "platform/backend/openal/OpenAlAudio.h"
#endif

namespace {
// The window plays sound; headless runs and screenshots stay silent. The device goes before the
// process ends, while the sound library can still close it.
struct SoundForTheWindow {
  explicit SoundForTheWindow([[maybe_unused]] const CommandLine& cl) {
#ifdef MM_HAVE_OPENAL
    if (cl.headless || !cl.screenshot.empty()) return;
    auto audio = std::make_unique<OpenAlAudio>();
    audio->Start();
    AudioDevice::SetCurrent(std::move(audio));
#endif
  }
  ~SoundForTheWindow() { AudioDevice::SetCurrent(nullptr); }
};
}  // namespace

int RunGame(const CommandLine& cl, const std::string& dataDir) {
  SceneOptions options;
  options.showAds = !cl.noAds;
  options.dataDir = dataDir;

#ifdef MM_HAVE_SDL
  SdlBackend::Options window;
  window.frames = cl.frames;
  window.screenshot = cl.screenshot;
  // Said before anything is built: without a display there is nothing to run.
  if (!cl.headless && !SdlBackend::CanShowWindow(window)) return 1;
#endif
  std::FILE* report = nullptr;
  if (!cl.report.empty()) {
    report = cl.report == "-" ? stdout : std::fopen(cl.report.c_str(), "w");
    if (!report) {
      std::fprintf(stderr, "meeple-muster: cannot write the report \"%s\"\n", cl.report.c_str());
      return 1;
    }
  }
  // A report that could not be written whole is an error: the script reading it would be misled.
  auto closeReport = [&] {
    if (!report) return true;
    errno = 0;
    bool ok = std::fflush(report) == 0 && !std::ferror(report);
    int error = errno;
    if (report != stdout && std::fclose(report) != 0 && ok) {
      ok = false;
      error = errno;
    }
    report = nullptr;
    // A line that failed earlier leaves only the stream's error mark: the reason is gone by now.
    if (!ok)
      std::fprintf(stderr, "meeple-muster: cannot write the report \"%s\": %s\n", cl.report.c_str(),
                   error ? std::strerror(error) : "a write to it failed (a full disk, or an output that is closed)");
    return ok;
  };

  const SoundForTheWindow sound(cl);
  Game game(options);
  if (!game.Ok()) {
    std::fprintf(stderr, "meeple-muster: %s\n", game.Error().c_str());
    closeReport();
    return 1;
  }
  std::unique_ptr<AutoPlayer> player;
  if (cl.autoplay > 0) {
    AutoPlayer::Options play;
    play.levels = cl.autoplay;
    play.strategy = cl.strategy == "worst" ? Strategy::WORST : Strategy::BEST;
    if (report)
      play.report = [report](const LevelReport& line) {
        std::fprintf(report, "%s\n", line.ToJsonLine().c_str());
        std::fflush(report);
      };
    player = std::make_unique<AutoPlayer>(game, play);
  }

  int exitCode = 0;
#ifdef MM_HAVE_SDL
  if (!cl.headless) {
    const bool ran = SdlBackend::Run(
        window, [&](float dt) { return game.Frame(dt); },
        [&](GlRenderer& renderer) { renderer.Render(game.GetScene()); });
    exitCode = ran ? game.ExitCode() : 1;
  } else
#endif
  {
    HeadlessBackend::Run([&](float dt) { return game.Frame(dt); }, cl.frames);
    exitCode = game.ExitCode();
  }
  if (player && !player->Finished() && !player->Failed()) {
    std::fprintf(stderr, "meeple-muster: autoplay: stopped after %zu of %d levels\n", player->Reports().size(),
                 cl.autoplay);
    exitCode = 1;
  }
  if (!closeReport()) exitCode = 1;
  return exitCode;
}
