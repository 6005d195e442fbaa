// `expect`: checks of the game's state for walkthrough scripts. Each check answers with what it
// found, so a failed one says at once what is there instead.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <glm/gtc/quaternion.hpp>
#include <iomanip>
#include <sstream>

#include "app/terminal.hpp"
#include "engine/engine.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"

namespace app {

namespace {

using App = game::ApplicationController;
using ItemState = game::Const::ItemInfo;

// Serves two units: distance on each position axis, and degrees for angles. A pose written in a
// script with two decimals is off by at most 0.005 a number, which stays within it.
constexpr float kPoseTolerance = 0.01f;

const char* kUsage =
    "usage: expect screen N | event N set|unset | item N STATE | slot I ITEM | selected ITEM|none |\n"
    "       shown PATH | hidden PATH | pose PATH X Y Z RX RY RZ | color PATH R G B A | log TEXT";

// A malformed check answers as a failure, so a typing mistake stops a script just as a wrong game
// state does.
CommandResult Usage(const std::string& why) { return {false, why + "\n" + kUsage}; }

// `wanted` appears in the failure text alone, so `found` has to read as a full statement by
// itself.
CommandResult Outcome(bool ok, const std::string& wanted, const std::string& found) {
  if (ok) return {true, "ok: " + found};
  return {false, "expected " + wanted + "; found " + found};
}

bool ParseInt(std::string_view s, int& out) { return ParseNumber(s, out); }
// Infinity and NaN are refused here, so `pose` has finite wanted values to measure its gaps from.
bool ParseFloat(std::string_view s, float& out) { return ParseNumber(s, out) && std::isfinite(out); }

// `expect item` also passes the value found in the game's table, which nothing here checks; the
// default gives such a value a name too.
const char* StateName(int state) {
  switch (state) {
    case ItemState::NO_ITEM: return "NO_ITEM";
    case ItemState::GET_ITEM: return "GET_ITEM";
    case ItemState::SELECT_ITEM: return "SELECT_ITEM";
    case ItemState::PUT_ITEM: return "PUT_ITEM";
    case ItemState::PUT_ITEM2: return "PUT_ITEM2";
    case ItemState::ZOOM_ITEM: return "ZOOM_ITEM";
    case ItemState::DELETE_ITEM: return "DELETE_ITEM";
    default: return "not a state";
  }
}

// Up to three decimals, trailing zeros dropped.
std::string Number(float v) {
  // The fixed format puts a point in any finite number, and that point stops the removal of zeros:
  // 100 becomes "100.000", then "100.", then "100", while 1.5 ends as "1.5".
  std::ostringstream out;
  out << std::fixed << std::setprecision(3) << v;
  std::string s = out.str();
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  // A tiny negative such as -0.0001 rounds to "-0.000" and is cut down to "-0"; the sign would
  // only confuse a reader.
  return s == "-0" ? "0" : s;
}

// "(a, b, c ...)", built piecewise (chains of string + confuse the compiler's overlap warning).
template <class T, std::size_t N>
std::string Tuple(const T (&values)[N]) {
  std::ostringstream out;
  out << '(';
  for (std::size_t i = 0; i < N; ++i) out << (i ? ", " : "") << values[i];
  out << ')';
  return out.str();
}

std::string Triple(const glm::vec3& v) {
  // Passed on as finished strings, since Tuple would print raw floats with the stream's own
  // precision instead of Number's.
  const std::string parts[] = {Number(v.x), Number(v.y), Number(v.z)};
  return Tuple(parts);
}

// Why an object is not shown: itself or the first inactive object above it.
std::string HiddenBy(const engine::Object& o) {
  // Climbs from the object towards its root, so the nearest inactive one is named. An object that
  // is inactive itself is reported that way even when a parent is inactive too.
  for (const engine::Object* p = &o; p != nullptr; p = p->parent()) {
    if (!p->activeSelf()) return p == &o ? "it is inactive" : engine::ObjectPath(*p) + " is inactive";
  }
  return "it is shown";
}

// Takes the short way round, giving 0 to 180. For 359.995 and 0.002 the plain difference is
// 359.993, and the gap is about 0.007. The fmod drops whole turns first, so 725 and 5 have no gap.
float AngleGap(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// Degrees between two rotations, from the vector part of their difference (well conditioned
// for small angles, unlike the dot product).
double RotationGap(const glm::quat& a, const glm::quat& b) {
  // The conjugate undoes `a`, leaving the turn from `a` to `b`. A quarter turn has a vector length
  // and a |w| of about 0.7071 each: atan2 gives 45 degrees, doubled to 90. The absolute value is
  // needed because a quaternion and its negative are the same rotation; without it the gap could
  // come out near 360.
  const glm::dquat d = glm::conjugate(glm::dquat(a)) * glm::dquat(b);
  return glm::degrees(2.0 * std::atan2(glm::length(glm::dvec3(d.x, d.y, d.z)), std::fabs(d.w)));
}

}  // namespace

// The first word picks the check. Each branch validates its words before it reads the game's
// state, and answers through Outcome or Usage. `rest` is the raw text for `log`, where splitting
// into words would have lost the spacing. The game is left as it was; the one thing that changes
// is `logMark_`.
CommandResult Terminal::Expect(const std::vector<std::string>& args, std::string_view rest) {
  if (args.empty()) return Usage("expect what?");
  const std::string& kind = args[0];
  auto& world = engine_.world();

  if (kind == "screen") {
    int n = 0;
    if (args.size() != 2 || !ParseInt(args[1], n)) return Usage("expect screen N");
    const int now = App::nowScreenNo;
    return Outcome(now == n, "screen " + args[1], "screen " + std::to_string(now) + (now == 0 ? " (the title)" : ""));
  }

  if (kind == "event") {
    int n = 0;
    // The order of the tests matters: the word count comes before the words are read, and
    // IsEventNo before the number is used as an index below.
    if (args.size() != 3 || !ParseInt(args[1], n) || !App::IsEventNo(n) || (args[2] != "set" && args[2] != "unset")) {
      return Usage("expect event N set|unset (N 0.." + std::to_string(App::kEventCount - 1) + ")");
    }
    const bool set = App::eventInfo[static_cast<std::size_t>(n)];
    // Compares two truths, so an unset flag passes when the script says `unset`.
    return Outcome(set == (args[2] == "set"), "event " + args[1] + " " + args[2],
                   "event " + args[1] + (set ? " set" : " unset"));
  }

  if (kind == "item") {
    int n = 0;
    int state = 0;
    // Worked out before the word count is checked, so an empty text takes the place of a missing
    // third word instead of an index past the end.
    const bool stateOk = ParseInt(args.size() == 3 ? args[2] : "", state) && App::IsItemState(state);
    if (args.size() != 3 || !ParseInt(args[1], n) || !App::IsItemNo(n) || !stateOk) {
      return Usage("expect item N STATE (N 0.." + std::to_string(App::kItemCount - 1) + ", STATE 0..5 or 9)");
    }
    const int now = App::itemInfo[static_cast<std::size_t>(n)];
    return Outcome(now == state, "item " + args[1] + " in state " + args[2] + " " + StateName(state),
                   "item " + args[1] + " in state " + std::to_string(now) + " " + StateName(now));
  }

  if (kind == "slot") {
    int slot = 0;
    int item = 0;
    // The empty marker is accepted beside the item numbers, so a script can ask for a slot that
    // holds nothing: `expect slot 2 99`.
    const bool itemOk =
        ParseInt(args.size() == 3 ? args[2] : "", item) && (App::IsItemNo(item) || item == App::kEmptySlot);
    if (args.size() != 3 || !ParseInt(args[1], slot) || !App::IsSlotNo(slot) || !itemOk) {
      return Usage("expect slot I ITEM (I 0.." + std::to_string(App::kSlotCount - 1) + ", ITEM 0.." +
                   std::to_string(App::kItemCount - 1) + " or 99 for empty)");
    }
    const int now = App::itemTBL[static_cast<std::size_t>(slot)];
    // Words the wanted and the found value alike, so the two halves of a failure message can be
    // compared directly.
    const auto holding = [&](int v) {
      return "slot " + args[1] + (v == App::kEmptySlot ? " empty (99)" : " holding item " + std::to_string(v));
    };
    return Outcome(now == item, holding(item), holding(now));
  }

  if (kind == "selected") {
    // Stays -1 for `none`, which the test after the loop tells from an item number by its sign.
    int item = -1;
    if (args.size() != 2 || (args[1] != "none" && (!ParseInt(args[1], item) || !App::IsItemNo(item)))) {
      return Usage("expect selected ITEM|none");
    }
    std::string selected;
    int count = 0;
    bool wantedSelected = false;
    // Goes through all the items rather than looking at the wanted one, so that a second selected
    // item is noticed and listed.
    for (int i = 0; i < App::kItemCount; ++i) {
      if (App::itemInfo[static_cast<std::size_t>(i)] != ItemState::SELECT_ITEM) continue;
      selected += (count++ ? ", " : "") + std::to_string(i);
      wantedSelected = wantedSelected || i == item;
    }
    // Naming an item demands that it is the sole selected one: with items 3 and 7 selected,
    // `expect selected 3` fails and reports "selected 3, 7".
    const bool ok = item < 0 ? count == 0 : (count == 1 && wantedSelected);
    return Outcome(ok, "selected " + args[1], "selected " + (count ? selected : std::string("none")));
  }

  if (kind == "shown" || kind == "hidden") {
    if (args.size() != 2) return Usage("expect " + kind + " PATH");
    const engine::Object* o = world.Find(args[1]);
    if (o == nullptr) {
      // Nothing there is hidden too; said so, since a mistyped path passes the same way.
      if (kind == "hidden") return {true, "ok: nothing at " + args[1] + " (so nothing is shown)"};
      return Outcome(false, args[1] + " shown", "no object at " + args[1]);
    }
    // Takes the parents into account: an object whose own flag is on still counts as hidden under
    // an inactive parent, and HiddenBy then names that parent.
    const bool shown = o->activeInHierarchy();
    return Outcome(shown == (kind == "shown"), args[1] + " " + kind,
                   args[1] + (shown ? " shown" : " hidden (" + HiddenBy(*o) + ")"));
  }

  if (kind == "pose") {
    float v[6] = {};
    // Eight words are the kind, the path and six numbers, the numbers starting at args[2]. The
    // loop ends at the first one that does not parse.
    bool ok = args.size() == 8;
    for (std::size_t i = 0; ok && i < 6; ++i) ok = ParseFloat(args[i + 2], v[i]);
    if (!ok) return Usage("expect pose PATH X Y Z RX RY RZ (local position and Euler angles)");
    const engine::Object* o = world.Find(args[1]);
    if (o == nullptr) return Outcome(false, "a pose of " + args[1], "no object at " + args[1]);
    const glm::vec3 position{v[0], v[1], v[2]};
    const glm::vec3 angles{v[3], v[4], v[5]};
    const auto& t = o->transform();
    const glm::vec3 at = t.localPosition();
    const glm::vec3 turned = t.localEulerAngles();
    bool placed = true;
    bool sameAngles = true;
    for (int i = 0; i < 3; ++i) {
      placed = placed && std::fabs(at[i] - position[i]) <= kPoseTolerance;
      // Angles are compared one by one first. Wanted (0, 180, 0) against a read-back (180, 0, 180)
      // fails here although both are the same half turn, which is why the quaternions get a second
      // say.
      sameAngles = sameAngles && AngleGap(turned[i], angles[i]) <= kPoseTolerance;
    }
    // Two triples of angles can name one rotation; the rotation itself decides then.
    const bool turnedOk = sameAngles || RotationGap(engine::QuatFromEuler(angles), t.localRotation()) <= kPoseTolerance;
    return Outcome(placed && turnedOk, args[1] + " at " + Triple(position) + " turned " + Triple(angles),
                   args[1] + " at " + Triple(at) + " turned " + Triple(turned));
  }

  if (kind == "color") {
    int c[4] = {};
    bool ok = args.size() == 6;
    for (std::size_t i = 0; ok && i < 4; ++i) ok = ParseInt(args[i + 2], c[i]) && c[i] >= 0 && c[i] <= 255;
    if (!ok) return Usage("expect color PATH R G B A (0..255)");
    const engine::Object* o = world.Find(args[1]);
    if (o == nullptr) return Outcome(false, "a colour of " + args[1], "no object at " + args[1]);
    engine::Color32 now;
    std::string what;
    // The renderer is asked first, so an object that has both is judged by its material and not by
    // its image.
    if (const auto* r = o->GetComponent<engine::Renderer>()) {
      now = engine::ToColor32(r->material().color());
      what = " (renderer _Color)";
    } else if (const auto* g = o->GetComponent<engine::Graphic>()) {
      now = g->color32();
      what = " (image colour)";
    } else {
      return Outcome(false, "a colour of " + args[1], args[1] + " has neither a renderer nor an image");
    }
    // Copied into ints to match the type of `c`, for the comparison as well as for printing as
    // numbers.
    const int found[] = {now.r, now.g, now.b, now.a};
    const bool same = std::equal(std::begin(found), std::end(found), std::begin(c));
    return Outcome(same, args[1] + " coloured " + Tuple(c), args[1] + " coloured " + Tuple(found) + what);
  }

  if (kind == "log") {
    // Quotes around the whole text let it hold a '#'.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    // Tested after the quotes are gone, because `expect log ""` would otherwise match any line at
    // all.
    if (rest.empty()) return Usage("expect log TEXT");
    const auto lines = engine_.log().Since(logMark_);
    // The mark moves to the end of the log whether or not the text is found, and not just past the
    // matching line. If one command logs A and then B, `expect log A` uses up both, and a
    // following `expect log B` needs a newer line. A usage error above leaves the mark alone.
    logMark_ = engine_.log().written();
    for (const auto& line : lines) {
      if (line.text.find(rest) != std::string::npos)
        return {true, "ok: [" + std::string(engine::Log::LevelName(line.level)) + "] " + line.text};
    }
    std::string found = "no log line since the last 'expect log' contains it";
    if (!lines.empty()) {
      found += "; the last of them:";
      // The test keeps the unsigned subtraction from wrapping on a short list: 8 lines start at
      // index 3, 4 lines at 0.
      const std::size_t from = lines.size() > 5 ? lines.size() - 5 : 0;
      for (std::size_t i = from; i < lines.size(); ++i) found += "\n  " + lines[i].text;
    }
    return Outcome(false, "a log line containing '" + std::string(rest) + "'", found);
  }

  return Usage("no expect kind '" + kind + "'");
}

}  // namespace app
