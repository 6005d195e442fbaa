/*
 * Turns a line of text into an action on the engine and a result with a success flag and a text.
 * LineReader cuts raw input into lines, SplitCommand cuts a line into words, and Run picks the
 * handler by the first word. Handlers check their words before they touch the game, and answer bad
 * input with a failed result. StripComment is shared by the splitter and by the raw text for
 * `expect log`, so both agree on where a comment starts.
 */
#include "app/terminal.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/engine.hpp"
#include "engine/render/compositor.hpp"
#include "engine/scene/content_error.hpp"
#include "engine/scene/guard.hpp"
#include "engine/services/consent.hpp"
#include "engine/services/png.hpp"
#include "engine/ui/ui.hpp"

namespace app {

namespace {

CommandResult Fail(std::string text) { return CommandResult{false, std::move(text)}; }

void ListTree(const engine::Object& o, int depth, std::ostringstream& out) {
  // An inactive object ends the walk for its whole branch: its children are not on show, whatever
  // their own flags say.
  if (!o.activeSelf()) return;
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.name();
  if (!o.tag().empty()) out << "  [" << o.tag() << "]";
  out << '\n';
  for (std::size_t i = 0; i < o.childCount(); ++i) ListTree(*o.child(i), depth + 1, out);
}

// Holds '\r' as well, so lines that end in "\r\n" leave no stray character on their last word.
constexpr std::string_view kBlanks = " \t\r\n";

bool IsBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }

// The raw rest of a line after its first two words (`expect log`), comment removed and trimmed.
std::string_view RestAfterTwoWords(std::string_view line) {
  std::string_view rest = StripComment(line);
  // Each round drops the blanks before a word and then the word. From `expect log  door opened #
  // x` the comment goes first, then `expect`, then ` log`, and the trims leave `door opened`. When
  // nothing is left the searches give npos, and the min turns that into dropping what there is.
  for (int word = 0; word < 2; ++word) {
    rest.remove_prefix(std::min(rest.find_first_not_of(kBlanks), rest.size()));
    rest.remove_prefix(std::min(rest.find_first_of(kBlanks), rest.size()));
  }
  rest.remove_prefix(std::min(rest.find_first_not_of(kBlanks), rest.size()));
  // With nothing left the search gives npos, and adding 1 wraps to 0: an empty text.
  return rest.substr(0, rest.find_last_not_of(kBlanks) + 1);
}

}  // namespace

// A '#' starts a comment only outside quotes and at the start of a word, so object names may
// contain one: `tap Door#2 # open it` keeps `tap Door#2 `. A quote that is never closed runs to
// the end of the line and shields any '#' in it.
std::string_view StripComment(std::string_view line) {
  bool quoted = false;
  bool inWord = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '#' && !quoted && !inWord) return line.substr(0, i);
    if (c == '"') quoted = !quoted;
    // Set after the test above, so it tells of the character before. A closing quote counts as
    // part of a word, which keeps the '#' in `"a"#b`.
    inWord = quoted || !IsBlank(c);
  }
  return line;
}

// Carries an unfinished line from one call to the next in `pending_`: "ta" gives no lines, then "p
// Door\nli" gives `tap Door` and keeps "li".
std::vector<LineReader::Line> LineReader::Feed(std::string_view bytes) {
  std::vector<Line> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view part = bytes.substr(0, end);
    // Tested before the append, so `pending_` never grows past kMaxLine, and a line of just that
    // length is still accepted. From then on the bytes are dropped up to the next newline, however
    // many calls that takes.
    if (!skipping_ && pending_.size() + part.size() > kMaxLine) {
      skipping_ = true;
      // Clearing alone would keep the capacity.
      std::string().swap(pending_);  // give the memory back
    }
    if (!skipping_) pending_.append(part);
    if (end == std::string_view::npos) break;
    // A line that was too long still gives an entry, marked as refused and without its text, so
    // the caller can report it.
    lines.push_back(skipping_ ? Line{{}, true} : Line{std::move(pending_), false});
    // The string may just have been moved from, which leaves its content unspecified; clearing
    // makes it ready for the next line.
    pending_.clear();
    skipping_ = false;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

// Quotes group and are then dropped, also in the middle of a word: `send "Main Door" Open` gives
// three words, and `a"b c"d` gives `ab cd`.
std::vector<std::string> SplitCommand(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  // Tells an empty quoted word from no word at all: `""` adds an empty argument, while a run of
  // blanks adds nothing.
  bool any = false;
  for (char c : StripComment(line)) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && IsBlank(c)) {
      if (any) words.push_back(std::move(word));
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(std::move(word));
  return words;
}

// The type stored matters, since a receiver can refuse an argument of the wrong one. The int is
// tried first: 7 is an int and 2.5 a float.
std::any ParseArgument(std::string_view text) {
  int i = 0;
  if (ParseNumber(text, i)) return i;
  float f = 0;
  // Without one of these marks the text is not tried as a float, so digits that the int parse
  // refused stay text rather than lose precision.
  if (text.find_first_of(".eE") != std::string_view::npos && ParseNumber(text, f) && std::isfinite(f)) return f;
  if (text == "true") return true;
  if (text == "false") return false;
  return std::string(text);
}

std::string Terminal::Help() {
  // Written by hand beside the chain of names in Run; a new command needs a place in both.
  return "commands:\n"
         "  list                      what is on show (active objects) and what can be tapped\n"
         "  tap PATH                  tap the centre of the object at PATH (from a scene root)\n"
         "  tap X Y                   tap the screen point (pixels, origin bottom left)\n"
         "  drag PATH DX DY           press the centre of the object at PATH, move by DX DY pixels, let go\n"
         "  drag X Y DX DY            the same from a screen point (a scroll view or a slider follows)\n"
         "  send TAG MESSAGE [ARG]    send MESSAGE to the first object tagged TAG (ARG: int, float, true/false or text)\n"
         "  advance SECONDS           run the game for SECONDS of game time\n"
         "  frames N                  run N frames\n"
         "  log [N]                   show the last N log lines (default 20)\n"
         "  shot FILE.png             save the current frame as a PNG picture\n"
         "  consent dismiss           dismiss the consent form on show (as the player would)\n"
         "  expect WHAT ...           check the game: screen N, event N set|unset, item N STATE, slot I ITEM,\n"
         "                            selected ITEM|none, shown PATH, hidden PATH, pose PATH X Y Z RX RY RZ,\n"
         "                            color PATH R G B A, log TEXT (a failed check fails a script)\n"
         "  help                      this list\n"
         "  quit                      leave\n";
}

CommandResult Terminal::Run(std::string_view line) {
  const auto words = SplitCommand(line);
  if (words.empty()) return {};
  const std::string& cmd = words[0];
  const std::vector<std::string> args(words.begin() + 1, words.end());
  if (cmd == "help" || cmd == "?") return {true, Help()};
  if (cmd == "quit" || cmd == "exit") {
    // Sets just the flag; the loops that call Run look at it and leave by themselves.
    quit_ = true;
    return {};
  }
  if (cmd == "list") return List();
  if (cmd == "send") return Send(args);
  if (cmd == "advance") return Advance(args);
  if (cmd == "frames") return Frames(args);
  if (cmd == "log") return ShowLog(args);
  if (cmd == "tap") return Tap(args);
  if (cmd == "drag") return Drag(args);
  if (cmd == "shot") return Shot(args);
  if (cmd == "consent") return Consent(args);
  // Gets the raw text besides the words, because the splitter has already removed the quotes and
  // the spacing that a log text may need.
  if (cmd == "expect") return Expect(args, RestAfterTwoWords(line));
  return Fail("unknown command '" + cmd + "' (type help)");
}

CommandResult Terminal::List() const {
  std::ostringstream out;
  out << "on show:\n";
  for (const auto& root : engine_.world().roots()) ListTree(*root, 1, out);
  out << "tappable (screen pixels x, y, width, height; origin bottom left):\n";
  for (const auto& t : engine_.ui().Tappables()) {
    // The casts drop the fractions, so the printed corner can lie up to a pixel away from the real
    // one.
    out << "  " << t.path << "  (" << static_cast<int>(t.rect.x) << ", " << static_cast<int>(t.rect.y) << ", "
        << static_cast<int>(t.rect.width) << ", " << static_cast<int>(t.rect.height) << ")";
    if (t.coveredBy) out << "  covered by " << engine::ObjectPath(*t.coveredBy);
    out << '\n';
  }
  return {true, out.str()};
}

CommandResult Terminal::Send(const std::vector<std::string>& args) {
  if (args.size() < 2 || args.size() > 3) return Fail("usage: send TAG MESSAGE [ARG]");
  const std::any arg = args.size() == 3 ? ParseArgument(args[2]) : std::any{};
  auto& world = engine_.world();
  engine::Object* target = world.FindWithTag(args[0]);
  if (target == nullptr) return Fail("no object tagged '" + args[0] + "'");
  // Filled in by the lambda below. If that ends in an error this first value remains, which is why
  // `ran` is looked at before `result`.
  engine::SendResult result = engine::SendResult::NoReceiver;
  // A command is an entry point like a tap: a content error ends it and the game goes on.
  const bool ran = engine::Guard(
      engine_.log(), [&] { return "command send " + args[0] + " " + args[1]; },
      [&] { result = world.Send(target, args[1], arg, engine::Receiver::Required); });
  if (!ran) return Fail("'" + args[1] + "' failed (see log)");
  if (result == engine::SendResult::NoReceiver) return Fail("'" + target->name() + "' does not answer '" + args[1] + "'");
  if (result == engine::SendResult::BadArgument) {
    std::string wanted = "another argument";
    // Searches the target's components for the first that knows the message, to name the type it
    // takes; the general wording stays if none is found.
    for (const auto& c : target->components()) {
      if (const engine::MessageDesc* m = c->type().FindMessage(args[1])) {
        wanted = engine::ReadableTypeName(m->arg);
        break;
      }
    }
    return Fail("'" + args[1] + "' takes " + wanted + ", not " + engine::ReadableTypeName(arg.type()));
  }
  return {true, "sent " + args[1] + " to '" + target->name() + "'"};
}

CommandResult Terminal::Advance(const std::vector<std::string>& args) {
  double seconds = 0;
  // Written as !(seconds >= 0) because NaN makes both comparisons false: `seconds < 0` would let
  // it through.
  if (args.size() != 1 || !ParseNumber(args[0], seconds) || !(seconds >= 0) || seconds > 3600) {
    return Fail("usage: advance SECONDS (0..3600)");
  }
  engine_.Advance(seconds);
  return {true, "time " + std::to_string(engine_.time())};
}

CommandResult Terminal::Frames(const std::vector<std::string>& args) {
  int n = 0;
  if (args.size() != 1 || !ParseNumber(args[0], n) || n < 0 || n > 216000) return Fail("usage: frames N (0..216000)");
  engine_.Frames(n);
  return {true, "frame " + std::to_string(engine_.frameCount())};
}

CommandResult Terminal::ShowLog(const std::vector<std::string>& args) const {
  int n = 20;
  // A negative count has to be refused here, as the cast to size_t below would turn -1 into a huge
  // number.
  if (args.size() > 1 || (args.size() == 1 && (!ParseNumber(args[0], n) || n < 0))) return Fail("usage: log [N]");
  std::string out;
  for (const auto& line : engine_.log().Last(static_cast<std::size_t>(n))) out += line + '\n';
  return {true, out};
}

CommandResult Terminal::Tap(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) return Fail("usage: tap PATH | tap X Y");
  // The consent form covers the whole game until it is dismissed.
  if (engine_.consent().formShown()) return Fail("the consent form is on show (consent dismiss)");
  engine::TapResult result;
  // Two words are read as coordinates, so a path with a blank in it has to be quoted: `tap Main
  // Menu` ends in the usage text.
  if (args.size() == 2) {
    float x = 0;
    float y = 0;
    if (!ParseNumber(args[0], x) || !ParseNumber(args[1], y)) return Fail("usage: tap X Y (screen pixels)");
    result = engine_.ui().Tap(x, y);
  } else {
    result = engine_.ui().TapObject(args[0]);
  }
  if (!result.error.empty()) return Fail(result.error);
  // A tap on nothing is a script that has lost its way (a screen not started yet, a hidden
  // button): it fails, with what is on show to find the way again.
  if (!result.target) return Fail("the tap landed on nothing\n" + List().output);
  const std::string target = engine::ObjectPath(*result.target);
  // The target is what lay under the point, the handler is what took the tap. A target without a
  // handler still passes, with an answer that says so.
  if (!result.handler) return {true, "the tap landed on " + target + " and was swallowed"};
  return {true, "tapped " + engine::ObjectPath(*result.handler) + (result.fired ? "" : " (nothing fired)")};
}

CommandResult Terminal::Drag(const std::vector<std::string>& args) {
  if (args.size() != 3 && args.size() != 4) return Fail("usage: drag PATH DX DY | drag X Y DX DY");
  if (engine_.consent().formShown()) return Fail("the consent form is on show (consent dismiss)");
  glm::vec2 from(0.0f);
  glm::vec2 by(0.0f);
  // With a path the words are PATH DX DY and this is 1; with a point they are X Y DX DY and it is
  // 2.
  const std::size_t d = args.size() - 2;  // where DX DY start
  if (!ParseNumber(args[d], by.x) || !ParseNumber(args[d + 1], by.y)) return Fail("usage: drag ... DX DY (screen pixels)");
  if (args.size() == 4) {
    if (!ParseNumber(args[0], from.x) || !ParseNumber(args[1], from.y)) return Fail("usage: drag X Y DX DY (screen pixels)");
  } else {
    const engine::Object* o = engine_.world().Find(args[0]);
    if (o == nullptr) return Fail("no object at '" + args[0] + "'");
    const auto rect = engine_.ui().ScreenRectOf(*o);
    if (!rect) return Fail("'" + args[0] + "' is on no canvas");
    from = rect->center();
  }
  // Comes after all the checks of the words and the path: a return between here and Release would
  // leave the touch down, and the next drag would be turned away.
  if (!engine_.ui().Press(from.x, from.y)) return Fail("a touch is already down");
  // In steps, as a finger moves.
  constexpr int kSteps = 10;
  // Makes nine moves, and Release supplies the tenth: a DX of 50 goes through 5, 10 and so on to
  // 45, then lets go at 50. No frame is run in between.
  for (int i = 1; i < kSteps; ++i) {
    const glm::vec2 p = from + by * (static_cast<float>(i) / kSteps);
    engine_.ui().MoveTo(p.x, p.y);
  }
  const engine::TapResult result = engine_.ui().Release(from.x + by.x, from.y + by.y);
  if (!result.error.empty()) return Fail(result.error);
  if (!result.target) return Fail("the drag started on nothing\n" + List().output);
  return {true, "dragged " + engine::ObjectPath(*result.target) + (result.fired ? " (it fired as a tap)" : "")};
}

CommandResult Terminal::Consent(const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0] != "dismiss") return Fail("usage: consent dismiss");
  if (!engine_.consent().Dismiss()) return Fail("no consent form is on show");
  return {};  // the service logs the dismissal; its answer comes on the next frame
}

CommandResult Terminal::Shot(const std::vector<std::string>& args) {
  // The ending is compared exactly, so `.PNG` in capitals is refused.
  if (args.size() != 1 || !args[0].ends_with(".png")) return Fail("usage: shot FILE.png");
  std::string error;
  // Renders the game as it stands at this moment, without running a frame first; a script that
  // wants a later state has to advance before the shot.
  if (!engine::SavePng(args[0], engine_.compositor().Render(), &error)) return Fail("cannot write " + args[0] + ": " + error);
  return {true, "saved " + args[0]};
}

}  // namespace app
