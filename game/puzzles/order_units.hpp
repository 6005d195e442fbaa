#pragma once
// Press-in-order units: a row of room buttons that must each be pressed once, in the right
// order. A pressed button lights up and stays lit; pressing a lit button does nothing; OK
// compares the order of presses with the answer. Where the entry follows the answer's length
// (`UnitShikakeJunbanOshi5`, `UnitShikakeJunbanOshi6`), the first new press after a full entry
// turns the lit buttons off and starts a new entry; an answer of length 0 there lights only the
// button just pressed and stores nothing. The others have a fixed entry of 8 or 10 slots.
#include <vector>

#include "engine/scene/color.hpp"
#include "game/puzzles/unit_shikake.hpp"

namespace game {

struct OrderForm {
  UnitForm unit;
  int slots = 0;            // a fixed entry length (0: the answer's length)
  int answerLength = 0;     // zeros in a new component's answer
  bool offOnDestroy = false;  // every button off when the screen is left
};

class OrderUnit : public UnitShikake {
 public:
  // Settings.
  std::vector<int> m_Kaito;  // button numbers from 1, in pressing order
  engine::Color32 m_OffColor{0, 0, 0, 0};
  engine::Color32 m_OnColor{0, 0, 0, 0};

  // Run-time state.
  std::vector<int> m_InputAngo;  // 0: empty slot, else a button number
  int m_InputAngoIndex = 0;      // the slot the next press goes to

  void Awake() override;
  void OnDestroy() override;
  void ButtonProc(int buttonNo) override;
  void ClearColor();
  // Button number `checkNo` already stands in the entry.
  bool CheckInputAngo(int checkNo) const;
  bool CheckKaito() const;

  template <class T>
  static void DescribeFamily(engine::TypeInfo<T>& t, const OrderForm& f) {
    DescribeProtocol(t, f.unit);
    Field(t, "m_Kaito", &OrderUnit::m_Kaito);
    Field(t, "m_OffColor", &OrderUnit::m_OffColor);
    Field(t, "m_OnColor", &OrderUnit::m_OnColor);
  }

 protected:
  explicit OrderUnit(const OrderForm& form);
  bool CheckEntry() const override { return CheckKaito(); }
  void ResetEntry() override { ClearColor(); }

 private:
  bool pushes() const { return form().directions != 0; }
  void SetAllColors(engine::Color32 color);

  OrderForm form_;
};

namespace order_forms {
using G = UnitForm::Gate;
using P = UnitForm::Paths;
using D = UnitForm::Delete;
inline constexpr OrderForm kJunbanOshi5{
    .unit = {.gate = G::Int, .del = D::One, .paths = P::Array, .parts = 5, .colours = true, .directions = 4,
             .moveValue = 0.01f, .buttons = 5},
    .answerLength = 5};
inline constexpr OrderForm kJunbanOshi6{
    .unit = {.gate = G::Int, .del = D::One, .paths = P::Array, .parts = 6, .colours = true, .directions = 4,
             .moveValue = 0.01f, .buttons = 6},
    .answerLength = 6, .offOnDestroy = true};
inline constexpr OrderForm kJunbanOshi8{
    .unit = {.gate = G::Int, .paths = P::Array, .parts = 8, .colours = true, .directions = 4, .moveValue = 0.01f,
             .buttons = 8},
    .slots = 8, .answerLength = 8};
inline constexpr OrderForm kJunbanOshi9{
    .unit = {.gate = G::Int, .paths = P::Array, .parts = 9, .pathDefault = 10, .colours = true, .directions = 4,
             .moveValue = 0.01f, .buttons = 9},
    .slots = 10, .answerLength = 10};
inline constexpr OrderForm kJunbanOshi10{
    .unit = {.gate = G::Int, .paths = P::Array, .parts = 10, .colours = true, .buttons = 10},
    .slots = 10, .answerLength = 10};
}  // namespace order_forms

using UnitShikakeJunbanOshi5 = UnitClass<OrderUnit, order_forms::kJunbanOshi5>;
using UnitShikakeJunbanOshi6 = UnitClass<OrderUnit, order_forms::kJunbanOshi6>;
using UnitShikakeJunbanOshi8 = UnitClass<OrderUnit, order_forms::kJunbanOshi8>;
using UnitShikakeJunbanOshi9 = UnitClass<OrderUnit, order_forms::kJunbanOshi9>;
using UnitShikakeJunbanOshi10 = UnitClass<OrderUnit, order_forms::kJunbanOshi10>;

}  // namespace game
