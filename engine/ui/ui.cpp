/*
 * Lays out the canvases, flattens them into a list of items with the bottom one first, and turns
 * touches into button, slider and scroll actions. Layout follows dirty marks down from the scene
 * roots; Collect runs it before building the list, and hit tests search that list from its end. A
 * touch passes through Press, DragTo and Release, which share one PressState that exists while the
 * touch is down. Screen maps carry rects to pixels for drawing, and their inverses carry the
 * pointer back into rect space.
 */
#include "engine/ui/ui.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "engine/engine.hpp"
#include "engine/services/png.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/slider.hpp"

namespace engine {

namespace {

// The constructor adds an entry and the destructor removes it, so ForContent can find a service
// when just the content is at hand.
std::vector<std::pair<const Content*, UiService*>>& Services() {
  static std::vector<std::pair<const Content*, UiService*>> services;
  return services;
}

// Root canvases in scene pre-order.
void FindCanvases(Object& o, std::vector<Object*>& out) {
  if (o.GetComponent<Canvas>() != nullptr) {
    out.push_back(&o);
    // The search ends here because a nested canvas is collected as part of its root canvas;
    // listing it as well would draw its objects twice.
    return;
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) FindCanvases(*o.child(i), out);
}

std::vector<Object*> RootCanvases(World& world) {
  std::vector<Object*> out;
  for (const auto& root : world.roots()) FindCanvases(*root, out);
  return out;
}

// The rect of `o` below a parent of rect `parent` (not a root canvas).
UiRect RectBelow(const Object& o, const UiRect& parent) {
  const auto* rt = o.GetComponent<RectTransform>();
  return rt ? rt->RectIn(parent) : UiRect{};
}

glm::vec2 HalfScreen(Engine& engine) {
  return 0.5f * glm::vec2(static_cast<float>(std::max(engine.device().screenWidth, 0)),
                          static_cast<float>(std::max(engine.device().screenHeight, 0)));
}

// Canvas space (matrix `m` from the object's space) onto the screen.
ScreenMap MapOf(const glm::mat4& m, float scale, glm::vec2 half) {
  // Canvas space has its origin at the screen's centre, hence `half`. With an identity matrix,
  // scale 2 and half (400, 300), the canvas point (10, -20) lands on pixel (420, 260). The z parts
  // are dropped.
  ScreenMap map;
  map.ax = scale * glm::vec2(m[0]);
  map.ay = scale * glm::vec2(m[1]);
  map.origin = scale * glm::vec2(m[3]) + half;
  return map;
}

struct Collector {
  glm::vec2 half;
  float scale = 1.0f;
  std::vector<UiItem>& items;

  void Visit(Object& o, const glm::mat4& m, const std::optional<ScreenRect>& clip, const UiRect& rect) {
    if (!o.activeSelf()) return;
    const ScreenMap map = MapOf(m, scale, half);
    for (const auto& c : o.components()) {
      if (auto* g = c->As<Graphic>(); g && g->enabled()) {
        // The item gets the clip from the scroll views above it. The object's own viewport,
        // computed below, applies to its children only, so a scroll view's background is not cut
        // by itself.
        items.push_back(UiItem{&o, g, map, rect, clip, scale});
      }
    }
    std::optional<ScreenRect> inner = clip;
    if (auto* scroll = o.GetComponent<ScrollView>(); scroll && scroll->enabled()) {
      const ScreenRect view = map.Bounds(rect);
      // Nested viewports intersect, so an inner scroll view can't show anything outside the outer
      // one.
      inner = clip ? clip->Intersect(view) : view;
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) {
      Object& child = *o.child(i);
      Visit(child, m * child.transform().LocalMatrix(), inner, RectBelow(child, rect));
    }
  }
};

template <class T>
T* NearestLive(Object* o) {
  for (; o != nullptr; o = o->parent()) {
    // A disabled component doesn't end the search; a live one further up can still be found.
    if (auto* c = o->GetComponent<T>(); c && c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

// The first slider or scroll view on the way up.
Behaviour* NearestDragHandler(Object* o) {
  for (; o != nullptr; o = o->parent()) {
    // On an object that has both, the slider wins over the scroll view.
    if (auto* s = o->GetComponent<Slider>(); s && s->isActiveAndEnabled()) return s;
    if (auto* v = o->GetComponent<ScrollView>(); v && v->isActiveAndEnabled()) return v;
  }
  return nullptr;
}

Slider* SliderOf(Behaviour* handler) { return handler ? handler->As<Slider>() : nullptr; }

bool Inside(const UiItem& item, glm::vec2 p) {
  // Written as negated comparisons so that a NaN size is rejected along with zero and negative
  // ones.
  if (!(item.rect.size.x > 0) || !(item.rect.size.y > 0)) return false;
  if (item.clip && !item.clip->Contains(p)) return false;
  const auto inv = item.toScreen.Inverse();
  if (!inv) return false;
  // The edge test runs in rect space, so it also holds for rotated objects, whose screen bounding
  // box is larger than they are.
  const glm::vec2 l = inv->Apply(p);
  // A little slack so that a point computed on an edge counts as inside.
  const float eps = 1e-3f * std::max({1.0f, std::abs(item.rect.size.x), std::abs(item.rect.size.y)});
  // The slack grows with the longer side: a 200 by 50 rect gets 0.2 units on each edge.
  const glm::vec2 lo = item.rect.min, hi = item.rect.max();
  return l.x >= lo.x - eps && l.y >= lo.y - eps && l.x <= hi.x + eps && l.y <= hi.y + eps;
}

}  // namespace

std::string ObjectPath(const Object& o) {
  std::string path = o.name();
  for (const Object* p = o.parent(); p != nullptr; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

UiService::UiService(Engine& engine) : engine_(engine) {
  Services().emplace_back(&engine.content(), this);
  engine.content().AddObjectKey("rect",
                                [](Object& o, const Json& j, ReadContext& ctx, const std::string& path) {
                                  auto* rt = o.GetComponent<RectTransform>();
                                  if (rt == nullptr) rt = o.AddComponent<RectTransform>();
                                  return rt->Read(j, ctx, path);
                                });
  engine.AddSystem(Engine::Phase::Capture, [this](float) { Layout(); });
}

UiService::~UiService() {
  auto& all = Services();
  all.erase(std::remove_if(all.begin(), all.end(), [this](const auto& e) { return e.second == this; }),
            all.end());
}

UiService* UiService::ForContent(const Content* content) {
  for (const auto& [c, ui] : Services()) {
    if (c == content) return ui;
  }
  return nullptr;
}

void UiService::TrackCanvas(Canvas& canvas) { canvases_.emplace_back(&canvas); }

void UiService::Layout() {
  World& world = engine_.world();
  // A new screen size or scaler setting shows as a root canvas of a new size.
  std::erase_if(canvases_, [](const CRef<Canvas>& c) { return !c; });
  for (const CRef<Canvas>& ref : canvases_) {
    Canvas* c = ref.get();
    if (c == nullptr) continue;
    Object& o = c->gameObject();
    // LayoutCanvas stores the size it used. An inactive canvas is passed over here and keeps its
    // old size on record, so a change made meanwhile is still noticed once it is active.
    if (o.activeInHierarchy() && IsRootCanvas(o) && c->laidOutSize_ != c->size()) o.MarkLayoutDirty();
  }
  world.TakeLayoutDirtyRoots(dirtyRoots_);
  if (dirtyRoots_.empty()) return;
  // What the layout writes itself needs no layout again.
  world.HoldLayoutMarks(true);
  for (Object* root : dirtyRoots_) {
    if (root->parent() == nullptr && root->layoutDirty_) LayoutDirty(*root);  // not moved or done since
  }
  world.HoldLayoutMarks(false);
  dirtyRoots_.clear();
}

// Hidden parts are laid out once shown (showing marks them), so their marks just go.
void UiService::ClearMarks(Object& o) {
  o.layoutDirty_ = false;
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    if (Object* c = o.child(i); c->layoutDirty_) ClearMarks(*c);
  }
}

// Down the marked path from a scene root to the root canvases below it.
void UiService::LayoutDirty(Object& o) {
  if (!o.activeSelf()) {
    ClearMarks(o);
    return;
  }
  o.layoutDirty_ = false;
  if (Canvas* canvas = o.GetComponent<Canvas>()) {  // the first canvas on the way down is a root canvas
    LayoutCanvas(*canvas);
    return;
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    // Only marked children are entered, so a change deep in the tree is reached only if each
    // object above it is marked too.
    if (Object* c = o.child(i); c->layoutDirty_) LayoutDirty(*c);
  }
}

void UiService::LayoutCanvas(Canvas& canvas) {
  canvas.laidOutSize_ = canvas.size();
  Object& o = canvas.gameObject();
  const UiRect own = RectOf(o);
  // From a root canvas down, children are laid out whether marked or not, since a changed parent
  // rect can move any of them.
  for (std::size_t i = 0; i < o.childCount(); ++i) LayoutTree(*o.child(i), own);
}

// Top down, each parent's rect in hand.
void UiService::LayoutTree(Object& o, const UiRect& parent) {
  if (!o.activeSelf()) {
    ClearMarks(o);
    return;
  }
  o.layoutDirty_ = false;
  auto* rt = o.GetComponent<RectTransform>();
  // The object must be placed before its group arranges and before its children are visited, as
  // both build on its rect.
  if (rt) rt->ApplyIn(parent);
  UiRect own = RectBelow(o, parent);
  if (auto* group = o.GetComponent<HorizontalLayoutGroup>(); group && group->enabled()) {
    // With m_FitWidth, paddings of 10 and 10, spacing 5 and three children 100 wide, the group
    // sets its own width to 330. The rect taken above would still have the old width, so it is
    // read again for the children.
    group->Arrange();
    own = RectBelow(o, parent);  // it may have fitted its width
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) LayoutTree(*o.child(i), own);
  // After the content's own layout has sized it.
  if (auto* scroll = o.GetComponent<ScrollView>(); scroll && scroll->enabled()) scroll->Clamp();
}

std::vector<UiItem> UiService::Collect() {
  Layout();
  std::vector<Canvas*> canvases;
  for (Object* o : RootCanvases(engine_.world())) {
    Canvas* c = o->GetComponent<Canvas>();
    if (c != nullptr && c->enabled() && o->activeInHierarchy()) canvases.push_back(c);
  }
  // A stable sort keeps canvases of equal sorting order in the scene order RootCanvases found them
  // in.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  std::vector<UiItem> items;
  const glm::vec2 half = HalfScreen(engine_);
  for (Canvas* c : canvases) {
    Collector collect{half, c->scaleFactor(), items};
    // Starts from the identity: a root canvas's own local matrix is left out, just as ScreenMapOf
    // stops before it. The two must agree, or taps would miss what is drawn.
    collect.Visit(c->gameObject(), glm::mat4(1.0f), std::nullopt, RectOf(c->gameObject()));
  }
  return items;
}

Object* UiService::HitIn(const std::vector<UiItem>& items, glm::vec2 screen) const {
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    // A graphic that takes no taps is skipped, so the tap goes on to whatever lies beneath it.
    if (it->graphic->raycastTarget() && Inside(*it, screen)) return it->object;
  }
  return nullptr;
}

Object* UiService::HitTest(glm::vec2 screen) { return HitIn(Collect(), screen); }

std::optional<ScreenMap> UiService::ScreenMapOf(const Object& o) {
  Object* canvas = RootCanvasOf(o);
  if (canvas == nullptr) return std::nullopt;
  // The local matrices read below are up to date only after a layout.
  Layout();
  glm::mat4 m(1.0f);
  for (const Object* p = &o; p != canvas; p = p->parent()) m = p->transform().LocalMatrix() * m;
  const Canvas* c = canvas->GetComponent<Canvas>();
  return MapOf(m, c ? c->scaleFactor() : 1.0f, HalfScreen(engine_));
}

std::optional<ScreenRect> UiService::ScreenRectOf(const Object& o) {
  auto map = ScreenMapOf(o);
  if (!map) return std::nullopt;
  return map->Bounds(RectOf(o));
}

bool UiService::Press(float x, float y) {
  if (press_) return false;
  const glm::vec2 p(x, y);
  PressState s;
  s.start = s.last = p;
  Object* hit = HitTest(p);
  s.target = hit;
  Button* button = NearestLive<Button>(hit);
  Behaviour* drag = NearestDragHandler(hit);
  s.button = button ? &button->gameObject() : nullptr;
  // Fixed at press time: a button that becomes interactable while the touch is down still gets no
  // click from it.
  s.buttonLive = button && button->interactable();
  Slider* slider = SliderOf(drag);
  // A slider that isn't interactable takes no drag, and neither does a scroll view above it,
  // because the search already stopped at the slider.
  if (drag && (!slider || slider->interactable())) s.drag = &drag->gameObject();
  // A slider follows the pointer from the press on; a scroll view only past the threshold.
  s.dragging = slider && s.drag;
  // Stored before any handler runs, so a handler that calls Press gets false, and DragTo below
  // finds the touch.
  press_ = s;
  const std::string where = hit ? "tap on " + ObjectPath(*hit) : std::string("tap");
  if (s.buttonLive) FireHandlers(engine_, button->m_OnPointerDown, where);
  if (s.dragging) DragTo(p);
  return true;
}

void UiService::DragTo(glm::vec2 p) {
  if (!press_) return;
  Object* d = press_->drag.get();
  if (d == nullptr) return;
  if (auto* slider = d->GetComponent<Slider>(); slider && slider->isActiveAndEnabled()) {
    auto map = ScreenMapOf(*d);
    const auto inv = map ? map->Inverse() : std::nullopt;
    const UiRect r = RectOf(*d);
    // The pointer's place along the rect gives the value: with the left edge at -100 and a width
    // of 200, a pointer at x = 50 gives 0.75. Beyond the ends, SetValueFromPlayer clamps.
    if (inv && r.size.x > 0) slider->SetValueFromPlayer((inv->Apply(p).x - r.min.x) / r.size.x);
  } else if (auto* scroll = d->GetComponent<ScrollView>(); scroll && scroll->isActiveAndEnabled()) {
    // Measured from the start of the press, so small moves add up. After two moves of 6 pixels the
    // same way the distance is 12 and the drag begins, but it scrolls by the second 6 only, as
    // `last` follows the pointer even before the threshold.
    if (!press_->dragging && glm::length(p - press_->start) >= kDragThreshold) press_->dragging = true;
    if (press_->dragging) {
      auto map = ScreenMapOf(*d);
      const auto inv = map ? map->Inverse() : std::nullopt;
      // Both points go through the same inverse, so the offset cancels and leaves a movement in
      // the scroll view's own units.
      if (inv) scroll->ScrollBy(inv->Apply(p) - inv->Apply(press_->last));
    }
  }
  press_->last = p;
}

void UiService::MoveTo(float x, float y) {
  const glm::vec2 p(x, y);
  if (press_ && p != press_->last) DragTo(p);
}

TapResult UiService::Release(float x, float y) {
  TapResult result;
  if (!press_) {
    result.error = "no touch is down";
    return result;
  }
  // The last stretch of movement counts too: it can pass the drag threshold and so cancel the
  // click.
  MoveTo(x, y);
  PressState s = *press_;
  // Cleared before the handlers below run, so one of them may start a new touch.
  press_.reset();
  result.target = s.target;
  const std::string where = s.target ? "tap on " + ObjectPath(*s.target) : std::string("tap");
  auto* button = s.button ? s.button->GetComponent<Button>() : nullptr;
  // Pointer-up handlers run even after a drag; only the click depends on there having been none.
  if (button && s.buttonLive) FireHandlers(engine_, button->m_OnPointerUp, where);
  if (s.drag && s.drag->GetComponent<Slider>() != nullptr) result.handler = s.drag;
  if (button && s.buttonLive && !s.dragging) {
    // The click needs the release over the same button, which is still live.
    Object* over = HitTest(glm::vec2(x, y));
    // Tested afresh, since the layout may have changed since the press. Comparing buttons rather
    // than images lets the release land on another image of the same button.
    Button* now = NearestLive<Button>(over);
    if (now == button && button->interactable()) {
      result.handler = s.button;
      result.fired = true;
      FireHandlers(engine_, button->m_OnClick, where);
    }
  }
  return result;
}

TapResult UiService::Tap(float x, float y) {
  if (!Press(x, y)) {
    TapResult r;
    r.error = "a touch is already down";
    return r;
  }
  // Released where it was pressed, a tap never reaches the drag threshold, so buttons inside a
  // scroll view still click.
  return Release(x, y);
}

TapResult UiService::TapObject(std::string_view path) {
  Object* o = engine_.world().Find(path);
  if (o == nullptr) {
    TapResult r;
    r.error = "no object at '" + std::string(path) + "'";
    return r;
  }
  return TapObject(*o);
}

TapResult UiService::TapObject(const Object& o) {
  auto map = ScreenMapOf(o);
  if (!map) {
    TapResult r;
    r.error = "'" + ObjectPath(o) + "' is on no canvas";
    return r;
  }
  // ScreenMapOf has just laid out, so RectOf gives the current rect here. The tap still goes
  // through the hit test and may land on something that covers the centre.
  const glm::vec2 c = map->Apply(RectOf(o).center());
  return Tap(c.x, c.y);
}

std::vector<Tappable> UiService::Tappables() {
  const std::vector<UiItem> items = Collect();
  std::vector<Tappable> out;
  for (const auto& item : items) {
    if (!item.graphic->raycastTarget()) continue;
    Object* handler = nullptr;
    if (Button* b = NearestLive<Button>(item.object); b && b->interactable()) {
      handler = &b->gameObject();
    } else if (Slider* s = SliderOf(NearestDragHandler(item.object)); s && s->interactable()) {
      handler = &s->gameObject();
    }
    if (handler == nullptr) continue;
    ScreenRect rect = item.toScreen.Bounds(item.rect);
    if (item.clip) rect = rect.Intersect(*item.clip);
    // Nothing is left when the image lies wholly outside its viewport or has no area.
    if (rect.width <= 0 || rect.height <= 0) continue;
    // Uses the centre of the whole rect, not of its clipped part, because that is where TapObject
    // taps. If that point hits nothing, coveredBy stays null as well.
    Object* top = HitIn(items, item.toScreen.Apply(item.rect.center()));
    out.push_back(
        Tappable{item.object, ObjectPath(*item.object), rect, handler, top == item.object ? nullptr : top});
  }
  return out;
}

PicturePtr UiService::LoadPicture(std::string_view name, std::string* error) {
  // Only successful loads are kept, so a name that failed is tried again at the next call.
  if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
  const auto file = engine_.content().PathOf(name, ".png");
  if (!file) {
    if (error) *error = Content::InvalidNameText(name);
    return nullptr;
  }
  std::string why;
  auto picture = ReadPng(*file, &why);
  if (!picture) {
    if (error) *error = file->string() + ": " + why;
    return nullptr;
  }
  auto shared = std::make_shared<const Picture>(std::move(*picture));
  pictures_.emplace(std::string(name), shared);
  return shared;
}

void RegisterUiTypes(Registry& registry) {
  registry.Add<RectTransform>("RectTransform");
  registry.Add<Canvas>("Canvas");
  registry.Add<CanvasScaler>("CanvasScaler");
  registry.Add<Image>("Image");
  registry.Add<RawImage>("RawImage");
  registry.Add<Text>("Text");
  registry.Add<Button>("Button");
  registry.Add<Slider>("Slider");
  registry.Add<ScrollView>("ScrollView");
  registry.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
}

}  // namespace engine
