#pragma once
// The safe dial: one rotary dial in the room with a mark at each position, turned one position
// left or right a tap (the turn of the dial units). The combination `m_Kaito` is a list of
// entries, a direction and a mark ("R3"), dialled as on a safe: turn one way until the first mark
// comes up, then the other way to the next, and so on; a tap past a reached mark starts the
// combination again. OK opens the safe when every entry has been reached in order. A failed OK
// empties the entry and leaves the dial where it stands. Nothing is kept: every creation starts
// with the dial at no rotation and an empty entry. While the clue gate is closed the dial turns
// but nothing is recorded.
//
// Faults of content, logged at creation: an empty angle table (taps sound, nothing turns), an
// empty combination (nothing is recorded), fewer marks than angles (a position without a mark
// reaches nothing).
#include <string>
#include <vector>

#include "game/puzzles/dial_units.hpp"

namespace game {

class UnitShikakeKinkoDial final : public TurningUnit {
 public:
  static inline const std::string kEmptySlot = "0";
  static inline const std::string kCleared = "CLEAR";

  // Settings.
  std::vector<std::string> m_Kaito{"R0", "R0", "L0", "L0"};
  std::vector<std::string> m_Memori{"1", "2", "3", "4", "5", "6", "7", "8"};  // the mark at each position

  // Run-time state.
  int m_DialNumber = 0;                 // the position, 0..L-1
  std::vector<std::string> m_AngoTBL;   // the entries reached; kEmptySlot where none yet
  int m_AngoIndex = 0;                  // the slot the next matching entry fills
  int m_SetAngoIndex = 0;               // the slot of the current run of taps one way
  std::string m_BeforeChar = kCleared;  // the previous tap's direction, or kCleared after a reset

  UnitShikakeKinkoDial();
  static void Describe(engine::TypeInfo<UnitShikakeKinkoDial>& t);

  void Awake() override;
  // 0: left ("L"), 1: right ("R").
  void ButtonProc(int buttonNo) override;
  void ClearAngo();
  bool CheckKaito() const;
  void StartKaitenProc(float from, float to);

 protected:
  bool CheckEntry() const override { return CheckKaito(); }
  void ResetEntry() override { ClearAngo(); }

 private:
  void Record(const std::string& direction);
};

}  // namespace game
