// escape: runs the game on its content with a terminal front end.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/boot.hpp"
#include "app/log_file.hpp"
#include "app/script.hpp"
#include "app/terminal.hpp"
#include "engine/engine.hpp"
#include "engine/services/consent.hpp"
#include "engine/services/http.hpp"
#include "engine/services/http_fake.hpp"
#include "game/register_all.hpp"

namespace {

#ifndef ESCAPE_VERSION
#define ESCAPE_VERSION "unknown"
#endif

// What the command line asked for, over defaults. `lang` and `consent` keep the words as typed for
// RunMark, while `device` and `consentConfig` hold the parsed forms that the engine gets.
struct Options {
  std::filesystem::path content;  // empty: DefaultContentDir()
  std::filesystem::path dataDir;
  std::string script;
  std::string lang = "en";
  std::filesystem::path httpDir;
  std::string consent = "not-required";
  engine::ConsentConfig consentConfig;
  std::string scene = app::kBootScene;
  engine::Device device;
};

// An empty variable counts as unset; otherwise an empty XDG_DATA_HOME would give the relative
// folder "escape". With neither variable set, the data goes to a folder in the working directory.
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "escape";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/escape";
  return "escape-data";
}

// The content installed beside the program (<prefix>/bin/escape, <prefix>/share/escape/content)
// when there is one, else "content" in the working directory (a checkout).
std::filesystem::path DefaultContentDir(const char* argv0) {
  std::error_code ec;
  // The link gives the program's real place even when it was started through PATH, where argv[0]
  // may be a bare name. Where the link cannot be read, argv[0] is resolved against the working
  // directory.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  if (!ec) {
    // Two steps up from the program: /opt/bin/escape gives /opt, and so /opt/share/escape/content.
    const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "escape" / "content";
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
  return "content";
}

const char* kUsage =
    "usage: escape [--content DIR] [--data-dir DIR] [--screen WxH] [--lang CODE] [--script FILE] [--http-dir DIR]\n"
    "              [--consent required|not-required|obtained|unknown|no-form|update-error|load-error]\n"
    "              [--debug]\n"
    "  --content DIR    the game's content folder (default: the installed one, else ./content)\n"
    "  --data-dir DIR   where the save and pictures go (default: $XDG_DATA_HOME/escape)\n"
    "  --screen WxH     the device screen in pixels (default: 1080x1920)\n"
    "  --lang CODE      the device language, e.g. en, ja, zh-CN (default: en)\n"
    "  --script FILE    run the commands in FILE, then exit (non-zero on a failed command)\n"
    "  --http-dir DIR   answer web requests from the files in DIR (by the address's last segment)\n"
    "  --consent WHAT   what the consent service answers (default: not-required)\n"
    "  --debug          turn the game's debug tools on (the overlay, the menu's debug buttons)\n";

// Returns false with a message on a bad command line.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  // Options are taken from left to right, so a repeated one overrides the earlier value.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves `i` on to the value, so the loop does not read it again as an option. Whatever word
    // follows is taken, even one that starts with dashes.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // False with an empty message is how main tells a request for help from a mistake.
      error = "";
      return false;
    } else if (a == "--content") {
      if (!value(v)) return false;
      o.content = v;
    } else if (a == "--data-dir") {
      if (!value(v)) return false;
      o.dataDir = v;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--http-dir") {
      if (!value(v)) return false;
      o.httpDir = v;
    } else if (a == "--consent") {
      if (!value(v)) return false;
      // Parsed before anything is stored, so the typed name and the configuration in the options
      // stay a matching pair.
      auto config = engine::ConsentConfigNamed(v);
      if (!config) {
        error = std::string("--consent wants one of ") + engine::ConsentConfigNames() + " (got '" + v + "')";
        return false;
      }
      o.consent = v;
      o.consentConfig = *config;
    } else if (a == "--debug") {
      o.device.isDebugBuild = true;
    } else if (a == "--screen") {
      if (!value(v)) return false;
      auto size = engine::ParseScreenSize(v);
      if (!size) {
        error = "--screen wants WxH, e.g. 1080x1920 (got '" + v + "')";
        return false;
      }
      o.device.screenWidth = size->first;
      o.device.screenHeight = size->second;
    } else if (a == "--lang") {
      if (!value(v)) return false;
      o.lang = v;
      o.device.systemLanguage = engine::LanguageFromCode(v);
      // A warning and not an error: the run goes on with the language left as Unknown.
      if (o.device.systemLanguage == engine::SystemLanguage::Unknown) {
        std::cerr << "escape: language '" << v << "' is not one the game knows; it will use English\n";
      }
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  return true;
}

// The first line of a run in the log file: when, which program, on what.
std::string RunMark(const Options& o) {
  // Reads the folders from the options, so it has to run after main has filled in the defaults;
  // the line then shows the folders really used.
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // The format gives 19 characters for a four-digit year, plus the terminator.
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
  std::ostringstream line;
  line << "--- " << when << " escape " << ESCAPE_VERSION << " --content " << o.content.string() << " --data-dir "
       << o.dataDir.string() << " --screen " << o.device.screenWidth << "x" << o.device.screenHeight << " --lang "
       << o.lang;
  // Options that were not given are left out, so the mark reads like a command line that would
  // repeat the run.
  if (!o.script.empty()) line << " --script " << o.script;
  if (!o.httpDir.empty()) line << " --http-dir " << o.httpDir.string();
  line << " --consent " << o.consent;
  if (o.device.isDebugBuild) line << " --debug";
  return line.str();
}

void PrintNewLog(engine::Log& log, std::size_t& seen) { app::PrintNewLog(log, seen, std::cout); }

// An unreadable script answers 2, like a bad command line, so a caller can tell it from a command
// that failed, which answers 1.
int RunScript(app::Terminal& terminal, engine::Engine& engine, const std::string& file, std::size_t& seen) {
  std::ifstream in(file);
  if (!in) {
    std::cerr << "escape: cannot read script '" << file << "'\n";
    return 2;
  }
  return app::RunScript(terminal, engine.log(), in, file, std::cout, std::cerr, seen);
}

// One thread does it all: each pass waits briefly for input, runs the complete lines that came in,
// then moves the game on by the time that passed. A command that takes long therefore holds the
// game up until it returns.
int RunInteractive(app::Terminal& terminal, engine::Engine& engine, std::size_t& seen) {
  engine::WallClock clock;
  app::LineReader reader;
  std::cout << "type help for the commands\n> " << std::flush;
  while (!terminal.quitRequested()) {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    // The wait paces the loop at about 60 passes a second while nobody types, and input ends it
    // early. A poll that fails, for instance because of a signal, just goes on to the step.
    const int ready = poll(&fd, 1, 16);
    if (ready > 0) {
      char buf[4096];
      const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
      if (n <= 0) break;  // end of input
      // One read may bring part of a line or several lines. The reader keeps an unfinished tail
      // for the next pass, so what is run here is whole lines.
      for (const auto& line : reader.Feed(std::string_view(buf, static_cast<std::size_t>(n)))) {
        if (line.refused) {
          std::cout << "error: line longer than " << app::LineReader::kMaxLine << " bytes refused\n";
        } else {
          const auto result = terminal.Run(line.text);
          if (!result.output.empty()) {
            std::cout << (result.ok ? "" : "error: ") << result.output
                      << (result.output.ends_with('\n') ? "" : "\n");
          }
          PrintNewLog(engine.log(), seen);
        }
        // Leaves the rest of the lines from this read unrun and prints no new prompt after a quit.
        if (terminal.quitRequested()) break;
        std::cout << "> " << std::flush;
      }
    }
    // Runs on each pass, with or without input, or the game would stand still while the player
    // thinks.
    engine.Step(clock.Tick());
  }
  return 0;
}

}  // namespace

// Settles the options and folders first, then builds the engine, its store and its services, loads
// the boot scene, and hands over to the script or the prompt. Exit code 2 stands for a bad command
// line, folder or script file; 1 for a save or scene that would not open, or a failed command.
int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, error)) {
    if (!error.empty()) std::cerr << "escape: " << error << "\n";
    std::cerr << kUsage;
    return error.empty() ? 0 : 2;
  }
  // Both defaults are filled in before the folder checks and the run mark, which read them from
  // the options.
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
  if (options.content.empty()) options.content = DefaultContentDir(argv[0]);
  std::error_code ec;
  // A folder that already exists is no error here, so a second run passes.
  std::filesystem::create_directories(options.dataDir, ec);
  if (ec) {
    std::cerr << "escape: cannot make the data folder " << options.dataDir << ": " << ec.message() << "\n";
    return 2;
  }
  if (!options.httpDir.empty() && !std::filesystem::is_directory(options.httpDir, ec)) {
    std::cerr << "escape: no folder at " << options.httpDir << " for --http-dir\n";
    return 2;
  }
  if (!std::filesystem::is_directory(options.content, ec)) {
    std::cerr << "escape: no content folder at " << options.content << " (name one with --content DIR)\n";
    return 2;
  }

  // Made before the engine, which may still log while it is destroyed.
  app::LogFile logFile(options.dataDir / "escape.log");
  // A log file that cannot be opened does not stop the game; the run just has no mark and, further
  // down, no echo.
  if (logFile.is_open()) logFile.stream() << RunMark(options) << std::endl;

  engine::EngineConfig config;
  config.contentRoot = options.content;
  config.dataDir = options.dataDir;
  config.device = options.device;
  // Left unset for a script, whose time moves by its commands and not by the clock on the wall.
  if (options.script.empty()) config.realClock = std::make_unique<engine::SteadyClock>();
  engine::Engine engine(std::move(config));

  if (logFile.is_open()) engine.log().SetEcho(&logFile.stream());
  // A save that cannot be opened ends the run before anything is played: a run that cannot be
  // saved would lose it all. Only a damaged save is moved aside (the store does that).
  std::string why;
  auto store = engine::OpenSqliteStore(options.dataDir / "save.db", engine.log(), &why);
  if (!store) {
    std::cerr << "escape: " << why << "\n";
    return 1;
  }
  engine.SetStore(std::move(store));

  // A script never reaches the network: it is offline unless a folder answers for it.
  if (!options.httpDir.empty()) engine.http().SetTransport(engine::MakeFolderHttp(options.httpDir));
  else if (options.script.empty()) engine.http().SetTransport(engine::MakeCurlHttp());

  // Set before the boot scene is loaded, so the chosen answer is in place by the time the scene's
  // objects exist.
  engine.consent().Configure(options.consentConfig);

  // Has to come before LoadScene, so that the registry is filled when the scene's content is read.
  game::RegisterAll(engine.registry());
  // Starting from 0 makes the first PrintNewLog show what was logged during start-up. The same
  // counter is then handed on, so no line is printed twice.
  std::size_t seen = 0;
  if (!engine.content().LoadScene(engine.world(), options.scene)) {
    PrintNewLog(engine.log(), seen);
    std::cerr << "escape: the scene '" << options.scene << "' could not be loaded\n";
    return 1;
  }
  if (!app::RunBoot(engine)) {
    // The log is printed before the error, since RunBoot puts its reason there and returns just
    // false.
    PrintNewLog(engine.log(), seen);
    std::cerr << "escape: the main scene could not be loaded (see the log)\n";
    return 1;
  }
  app::Terminal terminal(engine);
  PrintNewLog(engine.log(), seen);
  return options.script.empty() ? RunInteractive(terminal, engine, seen) : RunScript(terminal, engine, options.script, seen);
}
