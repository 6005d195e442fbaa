#include "game/hints/hint_controller.hpp"

#include <array>

#include "game/core/application_controller.hpp"

namespace game {

namespace {

using App = ApplicationController;

// A place's own steps, tried before the order table's answer; `needEvent` (0: none) must be set
// for the list to apply. Lists end at the first 0 (event 0, the clear, is never a step).
struct YusenList {
  int screen;
  int needEvent;
  std::array<int, 6> events;
};

// While the stone door has fallen shut (75) and is not open yet (117), on any screen.
constexpr std::array<int, 6> kTobiraList{115, 116, 117};

constexpr YusenList kYusenLists[] = {
    {161, 0, {13, 14, 15, 42, 16, 17}},
    {170, 0, {7, 8, 9}},
    {190, 0, {19, 20}},
    {361, 0, {34, 35}},
    {511, 57, {88, 89, 91}},
    {736, 0, {78, 79, 80}},
    {741, 0, {76}},
    {815, 0, {64, 65}},
    {845, 0, {95, 96}},
    {820, 91, {98, 99}},
    {821, 0, {101}},
    {831, 0, {103, 104}},
    {660, 0, {112, 113}},
};

}  // namespace

HintController::HintController()
    : m_HintJunbanNo{1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  42,  16,  17,
                     18,  19,  20,  21,  22,  23,  24,  25,  26,  29,  30,  28,  31,  32,  33,  34,  35,  36,
                     39,  41,  37,  38,  43,  44,  45,  46,  47,  48,  49,  50,  51,  54,  55,  56,  57,  58,
                     52,  59,  60,  61,  63,  64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  76,  77,
                     78,  79,  80,  81,  83,  84,  85,  86,  88,  89,  91,  92,  93,  82,  94,  95,  96,  97,
                     98,  99,  101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 112, 113, 114, 118, 119, 121} {}

int HintController::GetHintNo() {
  m_HintNo = 0;
  SetHintNo();
  return m_HintNo;
}

void HintController::SetHintNo() {
  for (int eventNo : m_HintJunbanNo) {
    if (!App::GetEventInfo(eventNo)) {
      m_HintNo = eventNo;
      break;
    }
  }
  SetYusenHintNo();
}

void HintController::SetYusenHintNo() {
  const std::array<int, 6>* list = nullptr;
  if (App::GetEventInfo(75) && !App::GetEventInfo(117)) {
    list = &kTobiraList;
  } else {
    for (const YusenList& y : kYusenLists) {
      if (y.screen != App::nowScreenNo) continue;
      if (y.needEvent == 0 || App::GetEventInfo(y.needEvent)) list = &y.events;
      break;
    }
  }
  if (list == nullptr) return;
  for (int eventNo : *list) {
    if (eventNo == 0) return;
    if (!App::GetEventInfo(eventNo)) {
      m_HintNo = eventNo;
      return;
    }
  }
}

}  // namespace game
