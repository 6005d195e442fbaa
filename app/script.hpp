#pragma once
// Scripts of terminal commands: one a line, run on the simulated clock, each echoed with its
// output and the log lines it wrote.
#include <cstddef>
#include <iosfwd>
#include <string_view>

namespace engine {
class Log;
}

namespace app {

class Terminal;

// Writes the log lines written after the first `seen` to `out`, and moves `seen` past them.
void PrintNewLog(const engine::Log& log, std::size_t& seen, std::ostream& out);

// Runs the commands of `in` (`name` names it in messages) until the end or `quit`. 0 when every
// command passed; 1 at the first that failed, which stops the script and is named on `err`.
int RunScript(Terminal& terminal, const engine::Log& log, std::istream& in, std::string_view name, std::ostream& out,
              std::ostream& err, std::size_t& seen);

}  // namespace app
