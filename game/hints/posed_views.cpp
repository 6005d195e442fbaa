/*
 * Poses room objects for hint and answer views and puts them back afterwards. FindRoomObjects
 * fills the references and returns the first thing missing, or an empty string.
 * BackUpGameObjectState records the room's state and may set a first pose, SetObjectState changes
 * the pose by m_PageNo, and RestoreGameObject writes the record back. A restore therefore needs a
 * back-up before it, and a back-up taken while posed would record the pose. The stone door is the
 * exception: it gets messages and nothing is recorded here.
 */
#include "game/hints/posed_views.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <tuple>

#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/hints/view_messages.hpp"

namespace game {

namespace {

constexpr const char* kRoomTag = "RoomController";

// Finds the room objects of a view, remembering the first one missing.
class RoomFinder {
 public:
  // The room is looked up once for the whole chain. Without it the later Find calls leave their
  // fields null, and the message about the room stands because only the first fault is kept.
  explicit RoomFinder(const engine::Behaviour& view) : view_(view), room_(view.world().FindWithTag(kRoomTag)) {
    if (room_ == nullptr) missing_ = "no object tagged 'RoomController'";
  }

  // `path` below the room.
  RoomFinder& Find(engine::Ref& field, const std::string& path) { return Below(field, room_, path, "the object tagged 'RoomController'"); }
  // `path` below the first object tagged `tag`.
  RoomFinder& FindTagged(engine::Ref& field, const std::string& tag, const std::string& path) {
    // The tagged object is searched for in the world, not below the room, so this works even when
    // the room is missing.
    engine::Object* tagged = view_.world().FindWithTag(tag);
    if (tagged == nullptr && missing_.empty()) missing_ = "no object tagged '" + tag + "'";
    return Below(field, tagged, path, "the object tagged '" + tag + "'");
  }
  // Numbered children `name` + 1 .. N of `parent`.
  template <std::size_t N>
  RoomFinder& Children(std::array<engine::Ref, N>& fields, const engine::Ref& parent, const std::string& name) {
    for (std::size_t k = 0; k < N; ++k) {
      // Element 0 gets the child numbered 1. The parent is read when this call runs, so a Find
      // earlier in the same chain can have filled it; if it is null, the fields become null and
      // the fault noted by that Find stands.
      Below(fields[k], parent.get(), Numbered(name.c_str(), static_cast<int>(k) + 1), "'" + (parent ? parent->name() : "") + "'");
    }
    return *this;
  }
  // The renderer on each object.
  template <std::size_t N>
  RoomFinder& Renderers(std::array<engine::CRef<engine::Renderer>, N>& fields, const std::array<engine::Ref, N>& objects) {
    for (std::size_t k = 0; k < N; ++k) {
      engine::Object* o = objects[k].get();
      fields[k] = o ? o->GetComponent<engine::Renderer>() : nullptr;
      // A missing object was already noted when it was looked for, so only an object that exists
      // without a renderer is a new fault here.
      if (o != nullptr && fields[k].get() == nullptr && missing_.empty()) missing_ = "'" + o->name() + "' has no renderer";
    }
    return *this;
  }
  // Empty when everything was found. The reference lives only as long as the finder;
  // FindRoomObjects returns a string by value, so the text is copied before a temporary finder is
  // destroyed.
  const std::string& missing() const { return missing_; }

 private:
  RoomFinder& Below(engine::Ref& field, engine::Object* parent, const std::string& path, const std::string& label) {
    // The field is overwritten even on failure, so no reference from an earlier search is left in
    // it. A null parent adds no message, as the caller has dealt with it.
    field = parent ? parent->Find(path) : nullptr;
    if (!field && parent != nullptr && missing_.empty()) missing_ = "no '" + path + "' below " + label;
    return *this;
  }

  const engine::Behaviour& view_;
  engine::Object* room_;
  std::string missing_;
};

// The readers give a neutral value for a missing object, here the identity rotation, and the
// setters do nothing. A view can thus back up, pose and restore its remaining objects without
// checks of its own.
glm::quat RotationOf(const engine::Ref& o) { return o ? o->transform().localRotation() : glm::quat{1, 0, 0, 0}; }
void SetRotation(const engine::Ref& o, const glm::quat& q) {
  if (o) o->transform().SetLocalRotation(q);
}
void SetAngles(const engine::Ref& o, const glm::vec3& degrees) {
  if (o) o->transform().SetLocalEulerAngles(degrees);
}
glm::vec3 PositionOf(const engine::Ref& o) { return o ? o->transform().localPosition() : glm::vec3{0}; }
void SetPosition(const engine::Ref& o, const glm::vec3& p) {
  if (o) o->transform().SetLocalPosition(p);
}
// Changes the height alone; x and z stay as the room has them.
void SetLocalY(const engine::Ref& o, float y) {
  if (!o) return;
  glm::vec3 p = o->transform().localPosition();
  p.y = y;
  o->transform().SetLocalPosition(p);
}
bool ShownSelf(const engine::Ref& o) { return o && o->activeSelf(); }
void Show(const engine::Ref& o, bool shown) {
  if (o) o->SetActive(shown);
}
engine::Color32 ColorOf(const engine::CRef<engine::Renderer>& r) {
  // Colours are kept with 8 bits per channel, the form in which the on and off colours are given
  // to SetColor as well.
  return r ? ToColor8(r->material().GetColor(engine::Material::kColor)) : engine::Color32{};
}
void SetColor(const engine::CRef<engine::Renderer>& r, engine::Color32 c) {
  if (r) r->material().SetColor(engine::Material::kColor, engine::ToColor(c));
}

template <class Array, class Read>
auto Kept(const Array& objects, Read read) {
  // The result has one element per object, of whatever type `read` returns: an array of references
  // read with PositionOf becomes an equally long array of vec3.
  std::array<decltype(read(objects[0])), std::tuple_size_v<Array>> out{};
  for (std::size_t k = 0; k < out.size(); ++k) out[k] = read(objects[k]);
  return out;
}

}  // namespace

// Clamping comes first because a channel outside 0..1 would not fit the byte: 1.2 gives 255 and
// -0.1 gives 0. Within the range 0.5 gives 127.5, which rounds to 128.
engine::Color32 ToColor8(const engine::Color& c) {
  // std::nearbyint rounds halves to even in the default rounding mode.
  auto q = [](float v) { return static_cast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return engine::Color32{q(c.r), q(c.g), q(c.b), q(c.a)};
}

// ---- event 9: the beach ball ----------------------------------------------------------------

template <class Base>
std::string BeachBallView<Base>::FindRoomObjects() {
  return RoomFinder(*this).Find(m_BeachBallObj, "ShikakeObj/ShikakeSunahama/q47_beach_ball").missing();
}

template <class Base>
void BeachBallView<Base>::BackUpGameObjectState() {
  Base::BackUpGameObjectState();
  m_BeachBallRotateBK = RotationOf(m_BeachBallObj);
  // Turned only after the rotation is recorded; the other way round the restore would bring back
  // the pose.
  SetAngles(m_BeachBallObj, {0, -240, 0});
}

template <class Base>
void BeachBallView<Base>::RestoreGameObject() {
  Base::RestoreGameObject();
  SetRotation(m_BeachBallObj, m_BeachBallRotateBK);
}

// The member templates are defined in this source file, so the two bases in use are instantiated
// here for the code that includes only the header.
template class BeachBallView<HintBase>;
template class BeachBallView<AnswerBase>;

// ---- event 98: the number box's inner lid ----------------------------------------------------

std::string Q47Hint98::FindRoomObjects() {
  return RoomFinder(*this)
      .Find(m_UchiFutaObj, "ShikakeObj/ShikakeDokutsu/q47_dokutsu_shikake_suji_box_uchi_futa")
      .missing();
}

void Q47Hint98::BackUpGameObjectState() {
  HintBase::BackUpGameObjectState();
  m_UchiFutaPosBK = PositionOf(m_UchiFutaObj);
  // The same height as on page 2, so the lid starts there whatever state the room is in.
  SetPosUchiFuta(0.8120369f);
}

void Q47Hint98::SetObjectState() {
  HintBase::SetObjectState();
  // Other pages leave the lid alone: after page 3 it stays at 1.2 until page 2 or the restore
  // moves it.
  if (m_PageNo == 2) SetPosUchiFuta(0.8120369f);
  else if (m_PageNo == 3) SetPosUchiFuta(1.2f);
}

void Q47Hint98::SetPosUchiFuta(float posY) { SetLocalY(m_UchiFutaObj, posY); }

void Q47Hint98::RestoreGameObject() {
  HintBase::RestoreGameObject();
  SetPosition(m_UchiFutaObj, m_UchiFutaPosBK);
}

// ---- event 20: the cooler box's buttons and the float ring -----------------------------------

std::string Q47Answer20::FindRoomObjects() {
  // The button objects are needed only to reach their renderers, so they are not kept as members.
  std::array<engine::Ref, kButtonCount> buttons;
  RoomFinder find(*this);
  find.Find(m_CoolerBoxButtonGrpObj, "ShikakeObj/ShikakeSunahama/q47_coolerbox_buttonGRP")
      .Find(m_CoolerBoxButtonObj, "ShikakeObj/ShikakeSunahama/q47_coolerbox_button")
      .Find(m_UkiwaObj, "ShikakeObj/ShikakeSunahama/q47_ukiwa")
      .Children(buttons, m_CoolerBoxButtonObj, "q47_coolerbox_button")
      .Renderers(m_ButtonRenderer, buttons);
  return find.missing();
}

void Q47Answer20::BackUpGameObjectState() {
  AnswerBase::BackUpGameObjectState();
  m_CoolerBoxButtonGrpActiveSelfBK = ShownSelf(m_CoolerBoxButtonGrpObj);
  m_CoolerBoxButtonActiveSelfBK = ShownSelf(m_CoolerBoxButtonObj);
  // The grouped buttons give way to the object whose numbered children can be coloured one by one.
  Show(m_CoolerBoxButtonGrpObj, false);
  Show(m_CoolerBoxButtonObj, true);
  m_ButtonColorBK = Kept(m_ButtonRenderer, ColorOf);
  // All buttons go dark first, so those lit in the room do not mix with the answer.
  for (const auto& r : m_ButtonRenderer) SetColor(r, m_OffColor);
  // Button numbers count from 1: button 2 is element 1, button 11 element 10. Seven are lit.
  for (int k : {2, 5, 6, 7, 8, 9, 11}) SetColor(m_ButtonRenderer[static_cast<std::size_t>(k - 1)], m_OnColor);
  m_UkiwaRotateBK = RotationOf(m_UkiwaObj);
  SetAngles(m_UkiwaObj, {0, -30, 0});
}

void Q47Answer20::RestoreGameObject() {
  AnswerBase::RestoreGameObject();
  // Colours go back to the separate buttons before the two objects return to the visibility they
  // had.
  for (std::size_t k = 0; k < m_ButtonRenderer.size(); ++k) SetColor(m_ButtonRenderer[k], m_ButtonColorBK[k]);
  Show(m_CoolerBoxButtonGrpObj, m_CoolerBoxButtonGrpActiveSelfBK);
  Show(m_CoolerBoxButtonObj, m_CoolerBoxButtonActiveSelfBK);
  SetRotation(m_UkiwaObj, m_UkiwaRotateBK);
}

// ---- event 35: the mushrooms -----------------------------------------------------------------

std::string Q47Answer35::FindRoomObjects() {
  engine::Ref parent;
  return RoomFinder(*this).Find(parent, "ShikakeObj/ShikakeKinoko").Children(m_KinokoObj, parent, "q47_takasa_kinoko").missing();
}

void Q47Answer35::BackUpGameObjectState() {
  AnswerBase::BackUpGameObjectState();
  m_KinokoPosBK = Kept(m_KinokoObj, PositionOf);
}

void Q47Answer35::SetObjectState() {
  AnswerBase::SetObjectState();
  for (std::size_t k = 0; k < m_KinokoObj.size(); ++k) {
    // Page 1 puts every mushroom at one common height and page 2 gives each its own answer height.
    // Other pages change nothing, so the last pose stays.
    if (m_PageNo == 1) SetLocalY(m_KinokoObj[k], 0.682655f);
    else if (m_PageNo == 2) SetLocalY(m_KinokoObj[k], m_SeikaiPosY[k]);
  }
}

void Q47Answer35::RestoreGameObject() {
  AnswerBase::RestoreGameObject();
  for (std::size_t k = 0; k < m_KinokoObj.size(); ++k) SetPosition(m_KinokoObj[k], m_KinokoPosBK[k]);
}

// ---- event 46: the bird ornaments ------------------------------------------------------------

std::string Q47Answer46::FindRoomObjects() {
  engine::Ref lid;
  return RoomFinder(*this)
      .Find(lid, "ShikakeObj/ShikakeToriOkimono/q47_tori_okimono_daiza_futa")
      .Children(m_ToriOkimonoObj, lid, "q47_tori_okimono")
      .missing();
}

void Q47Answer46::BackUpGameObjectState() {
  AnswerBase::BackUpGameObjectState();
  m_ToriOkimonoPosBK = Kept(m_ToriOkimonoObj, PositionOf);
}

void Q47Answer46::SetObjectState() {
  AnswerBase::SetObjectState();
  // Slot of ornament 1 .. 4 on each posed page.
  static constexpr std::array<int, kCount> kPage4{4, 3, 1, 2};
  // On page 5 each ornament stands in the slot of its own number.
  static constexpr std::array<int, kCount> kPage5{1, 2, 3, 4};
  const std::array<int, kCount>* slots = m_PageNo == 4 ? &kPage4 : m_PageNo == 5 ? &kPage5 : nullptr;
  if (slots == nullptr) return;
  for (std::size_t k = 0; k < m_ToriOkimonoObj.size(); ++k) {
    SetPosition(m_ToriOkimonoObj[k], m_SeikaiPos[static_cast<std::size_t>((*slots)[k] - 1)]);
  }
}

void Q47Answer46::RestoreGameObject() {
  AnswerBase::RestoreGameObject();
  for (std::size_t k = 0; k < m_ToriOkimonoObj.size(); ++k) SetPosition(m_ToriOkimonoObj[k], m_ToriOkimonoPosBK[k]);
}

// ---- event 49: the cave gate's dials ---------------------------------------------------------

std::string Q47Answer49::FindRoomObjects() {
  engine::Ref gate;
  return RoomFinder(*this).Find(gate, "ShikakeObj/ShikakeDokutsuGate").Children(m_DialObj, gate, "q47_dokutsu_gate_dial").missing();
}

void Q47Answer49::BackUpGameObjectState() {
  AnswerBase::BackUpGameObjectState();
  // Only recorded here; the dials keep the room's angles until a page in the table turns them.
  m_DialRotateBK = Kept(m_DialObj, RotationOf);
}

void Q47Answer49::SetObjectState() {
  AnswerBase::SetObjectState();
  // Page, the dial turned and its angle about z, then the dial put back to (0, 0, 0) (0: none).
  static constexpr struct {
    // The dial put back is the one the next page turns. Page 8 sets dial 1 to 45 and dial 3 to 0,
    // and page 9 turns dial 3 to 180; paging back from 9 to 8 therefore undoes that turn.
    int page, dial;
    float z;
    int neutral;
  } kSteps[] = {{7, 5, -90, 1}, {8, 1, 45, 3}, {9, 3, 180, 6}, {10, 6, 135, 4}, {11, 4, -45, 2}, {12, 2, 90, 0}};
  for (const auto& step : kSteps) {
    if (step.page != m_PageNo) continue;
    SetAngles(m_DialObj[static_cast<std::size_t>(step.dial - 1)], {0, 0, step.z});
    if (step.neutral != 0) SetAngles(m_DialObj[static_cast<std::size_t>(step.neutral - 1)], {0, 0, 0});
  }
}

void Q47Answer49::RestoreGameObject() {
  AnswerBase::RestoreGameObject();
  for (std::size_t k = 0; k < m_DialObj.size(); ++k) SetRotation(m_DialObj[k], m_DialRotateBK[k]);
}

// ---- event 69: the iron grating's dials ------------------------------------------------------

std::string Q47Answer69::FindRoomObjects() {
  return RoomFinder(*this)
      .FindTagged(m_DialGrpObj, "Hiraki7", "q47_dokutsu_tetsu_goshi_door_leaf/q47_dokutsu_tetsu_goshi_door_dial_GRP")
      .Find(m_DialKoObj, "ShikakeObj/ShikakeTetsuGoshi/q47_dokutsu_tetsu_goshi_door_dial")
      .Children(m_DialObj, m_DialKoObj, "q47_dokutsu_tetsu_goshi_door_dial")
      .missing();
}

void Q47Answer69::BackUpGameObjectState() {
  AnswerBase::BackUpGameObjectState();
  m_DialGrpActiveSelfBK = ShownSelf(m_DialGrpObj);
  m_DialKoActiveSelfBK = ShownSelf(m_DialKoObj);
  Show(m_DialGrpObj, false);
  Show(m_DialKoObj, true);
  m_DialRotateBK = Kept(m_DialObj, RotationOf);
  // The table below sets only some dials on each page, so all start from zero.
  for (const auto& dial : m_DialObj) SetAngles(dial, {0, 0, 0});
}

void Q47Answer69::SetObjectState() {
  AnswerBase::SetObjectState();
  // Page, then dial and angle about x, in the order set.
  static constexpr struct {
    // A page has several rows, so the loop goes through them all. The rows with 0 matter when
    // paging back: page 3 turns dial 3 to 90 and dial 5 to 135, and page 1 returns both to 0.
    // Dials 1 and 2 have no row on page 3 and keep their angles from page 1.
    int page, dial;
    float x;
  } kAngles[] = {{1, 1, -180}, {1, 2, -90}, {1, 3, 0},  {1, 4, 0},    {1, 5, 0},  {3, 3, 90},
                 {3, 4, 0},    {3, 5, 135}, {3, 6, 0},  {3, 7, 0},    {5, 6, -135}, {5, 7, 135}};
  for (const auto& a : kAngles) {
    if (a.page == m_PageNo) SetAngles(m_DialObj[static_cast<std::size_t>(a.dial - 1)], {a.x, 0, 0});
  }
}

void Q47Answer69::RestoreGameObject() {
  AnswerBase::RestoreGameObject();
  for (std::size_t k = 0; k < m_DialObj.size(); ++k) SetRotation(m_DialObj[k], m_DialRotateBK[k]);
  // The dials are turned back first, then the two objects get their former visibility.
  Show(m_DialGrpObj, m_DialGrpActiveSelfBK);
  Show(m_DialKoObj, m_DialKoActiveSelfBK);
}

// ---- event 96: the cat ornament's buttons ----------------------------------------------------

void Q47Answer96::Describe(engine::TypeInfo<Q47Answer96>& t) {
  t.Inherit<AnswerBase>();
  t.Setting("m_OffColor", &Q47Answer96::m_OffColor);
  t.Setting("m_OnColor", &Q47Answer96::m_OnColor);
}

std::string Q47Answer96::FindRoomObjects() {
  RoomFinder find(*this);
  find.Find(m_ButtonGrpObj, "ShikakeObj/ShikakeNekoOkimono/q47_dokutsu_neko_buttonGRP")
      .Find(m_ButtonKoObj, "ShikakeObj/ShikakeNekoOkimono/q47_dokutsu_neko_button")
      .Children(m_ButtonObj, m_ButtonKoObj, "q47_dokutsu_neko_button")
      .Renderers(m_ButtonRenderer, m_ButtonObj);
  return find.missing();
}

void Q47Answer96::BackUpGameObjectState() {
  AnswerBase::BackUpGameObjectState();
  m_ButtonGrpActiveSelfBK = ShownSelf(m_ButtonGrpObj);
  m_ButtonKoActiveSelfBK = ShownSelf(m_ButtonKoObj);
  Show(m_ButtonGrpObj, false);
  Show(m_ButtonKoObj, true);
  m_ButtonColorBK = Kept(m_ButtonRenderer, ColorOf);
  // Comes after the colours are recorded, or the off colour would be restored to every button.
  ClearColor();
}

void Q47Answer96::ClearColor() {
  for (const auto& r : m_ButtonRenderer) SetColor(r, m_OffColor);
}

void Q47Answer96::SetObjectState() {
  AnswerBase::SetObjectState();
  if (m_PageNo == 1) {  // all off before the first press
    ClearColor();
    return;
  }
  // Page, the button lit, then the button put out (0: none): lit in the order 3, 4, 5, 6, 2, 1.
  static constexpr struct {
    // The button put out is the one the next page lights. Page 2 lights 3 and puts out 4, page 3
    // lights 4; going back to page 2 darkens 4 again. Paged in order, the lit buttons add up to
    // all six on page 7.
    int page, on, off;
  } kSteps[] = {{2, 3, 4}, {3, 4, 5}, {4, 5, 6}, {5, 6, 2}, {6, 2, 1}, {7, 1, 0}};
  for (const auto& step : kSteps) {
    if (step.page != m_PageNo) continue;
    SetColor(m_ButtonRenderer[static_cast<std::size_t>(step.on - 1)], m_OnColor);
    if (step.off != 0) SetColor(m_ButtonRenderer[static_cast<std::size_t>(step.off - 1)], m_OffColor);
  }
}

void Q47Answer96::RestoreGameObject() {
  AnswerBase::RestoreGameObject();
  for (std::size_t k = 0; k < m_ButtonRenderer.size(); ++k) SetColor(m_ButtonRenderer[k], m_ButtonColorBK[k]);
  Show(m_ButtonGrpObj, m_ButtonGrpActiveSelfBK);
  Show(m_ButtonKoObj, m_ButtonKoActiveSelfBK);
}

// ---- event 113: the object heights -----------------------------------------------------------

std::string Q47Answer113::FindRoomObjects() {
  RoomFinder find(*this);
  for (std::size_t k = 0; k < m_SliderObj.size(); ++k) {
    // The sliders are below the object tagged "Hiraki9", not below the room, and each call looks
    // up the tag anew. Element 0 gets slider 1.
    find.FindTagged(m_SliderObj[k], "Hiraki9", Numbered("q47_dokutsu_shikake_takasa5_slider", static_cast<int>(k) + 1));
  }
  return find.missing();
}

void Q47Answer113::BackUpGameObjectState() {
  AnswerBase::BackUpGameObjectState();
  m_SliderPosBK = Kept(m_SliderObj, PositionOf);
  // The whole answer is set at once; with no SetObjectState here, the pose does not change with
  // the page.
  for (std::size_t k = 0; k < m_SliderObj.size(); ++k) SetLocalY(m_SliderObj[k], m_SeikaiPosY[k]);
}

void Q47Answer113::RestoreGameObject() {
  AnswerBase::RestoreGameObject();
  for (std::size_t k = 0; k < m_SliderObj.size(); ++k) SetPosition(m_SliderObj[k], m_SliderPosBK[k]);
}

// ---- event 116: the stone door ---------------------------------------------------------------

std::string Q47Answer116::FindRoomObjects() {
  return RoomFinder(*this).Find(m_ShikakeDokutsuTobiraObj, "ShikakeObj/ShikakeDokutsuTobira").missing();
}

void Q47Answer116::BackUpGameObjectState() {
  AnswerBase::BackUpGameObjectState();
  // StartHint goes out before any dial message and takes the place of a record; EndHint is its
  // counterpart in the restore.
  if (m_ShikakeDokutsuTobiraObj) Send(m_ShikakeDokutsuTobiraObj.get(), "StartHint");
}

void Q47Answer116::SetObjectState() {
  AnswerBase::SetObjectState();
  // The odd pages 1, 3, 5 and 7 stand for dials 1 to 4, so page 5 sends the message for dial 3.
  // Other pages send nothing.
  const char* message = m_PageNo == 1   ? "SetKaitoDial1ForHint"
                        : m_PageNo == 3 ? "SetKaitoDial2ForHint"
                        : m_PageNo == 5 ? "SetKaitoDial3ForHint"
                        : m_PageNo == 7 ? "SetKaitoDial4ForHint"
                                        : nullptr;
  if (message != nullptr && m_ShikakeDokutsuTobiraObj) Send(m_ShikakeDokutsuTobiraObj.get(), message);
}

void Q47Answer116::RestoreGameObject() {
  AnswerBase::RestoreGameObject();
  if (m_ShikakeDokutsuTobiraObj) Send(m_ShikakeDokutsuTobiraObj.get(), "EndHint");
}

// ---- event 121: the hall clock's needle ------------------------------------------------------

std::string Q47Answer121::FindRoomObjects() {
  return RoomFinder(*this).Find(m_SekihiHariObj, "ShikakeObj/ShikakeHiroma/q47_hiroma_tokeiban_sekihi_hari").missing();
}

void Q47Answer121::BackUpGameObjectState() {
  AnswerBase::BackUpGameObjectState();
  m_SekihiHariRotateBK = RotationOf(m_SekihiHariObj);
}

void Q47Answer121::SetObjectState() {
  AnswerBase::SetObjectState();
  static constexpr struct {
    int page;
    // Angles are absolute, about z. A page without a row leaves the needle where it was: paging
    // from 1 to 2 keeps it at 210, and page 3 then sets 150.
    float z;
  } kTimes[] = {{0, 0}, {1, 210}, {3, 150}, {5, 300}, {7, 90}};
  for (const auto& t : kTimes) {
    if (t.page == m_PageNo) SetAngles(m_SekihiHariObj, {0, 0, t.z});
  }
}

void Q47Answer121::RestoreGameObject() {
  AnswerBase::RestoreGameObject();
  SetRotation(m_SekihiHariObj, m_SekihiHariRotateBK);
}

// Each view is added under its name as text; a new view in this file needs a line here too, or
// this function will not register it.
void RegisterPosedViews(engine::Registry& registry) {
  registry.Add<Q47Hint9>("Q47Hint9");
  registry.Add<Q47Hint98>("Q47Hint98");
  registry.Add<Q47Answer9>("Q47Answer9");
  registry.Add<Q47Answer20>("Q47Answer20");
  registry.Add<Q47Answer35>("Q47Answer35");
  registry.Add<Q47Answer46>("Q47Answer46");
  registry.Add<Q47Answer49>("Q47Answer49");
  registry.Add<Q47Answer69>("Q47Answer69");
  registry.Add<Q47Answer96>("Q47Answer96");
  registry.Add<Q47Answer113>("Q47Answer113");
  registry.Add<Q47Answer116>("Q47Answer116");
  registry.Add<Q47Answer121>("Q47Answer121");
}

}  // namespace game
