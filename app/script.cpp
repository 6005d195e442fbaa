/*
 * Feeds a script to the terminal line by line and stops at the first failure; `seen` is what ties
 * each log line to the command that wrote it.
 */
#include "app/script.hpp"

#include <istream>
#include <ostream>
#include <string>

#include "app/terminal.hpp"
#include "engine/services/log.hpp"

namespace app {

void PrintNewLog(const engine::Log& log, std::size_t& seen, std::ostream& out) {
  for (const auto& line : log.Since(seen)) {
    out << "  [" << engine::Log::LevelName(line.level) << "] " << line.text << '\n';
  }
  seen = log.written();
}

int RunScript(Terminal& terminal, const engine::Log& log, std::istream& in, std::string_view name, std::ostream& out,
              std::ostream& err, std::size_t& seen) {
  std::string line;
  int number = 0;
  while (std::getline(in, line) && !terminal.quitRequested()) {
    ++number;
    // Blank and comment lines are skipped after being counted, so the number reported matches the
    // file.
    if (SplitCommand(line).empty()) continue;
    out << "> " << line << '\n';
    const auto result = terminal.Run(line);
    if (!result.output.empty()) out << result.output << (result.output.ends_with('\n') ? "" : "\n");
    PrintNewLog(log, seen, out);
    if (!result.ok) {
      // Flushed first, so the failed command's output comes before the error line when both
      // streams share a screen.
      out.flush();
      err << "escape: " << name << ":" << number << ": command failed\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace app
