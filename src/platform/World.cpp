#include "platform/World.hpp"
#include "platform/Http.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Pointer.hpp"
#include "platform/Time.hpp"

#include <algorithm>
#include <unordered_set>

namespace plv {

namespace {
std::unique_ptr<World> &instance() {
  static std::unique_ptr<World> world = std::make_unique<World>();
  return world;
}
// Waits compare scaled times that were summed in floats: allow for the rounding.
constexpr double kTimeSlack = 1e-5;
} // namespace

World &World::get() { return *instance(); }

void World::reset() {
  auto &w = instance();
  for (auto &r : w->routines_)
    if (r.handle)
      r.handle.destroy();
  w->routines_.clear();
  auto scenes = std::move(w->scenes_);
  auto pump = std::move(w->servicePump_);
  w = std::make_unique<World>();
  w->scenes_ = std::move(scenes);
  w->servicePump_ = std::move(pump);
}

// Objects --------------------------------------------------------------------------------

GameObject *World::create(std::string name, GameObject *parent) {
  objects_.push_back(std::make_unique<GameObject>(std::move(name)));
  GameObject *o = objects_.back().get();
  o->order_ = ++objectsMade_;
  if (parent)
    o->SetParent(parent, false);
  if (building_ > 0)
    builtWhileBuilding_.push_back(o);
  return o;
}

GameObject *World::instantiate(const Prefab &prefab, Vec3 position, Quat rotation,
                               GameObject *parent) {
  beginBuild();
  GameObject *o = create(prefab.name, parent);
  o->transform.localScale = prefab.localScale;
  if (prefab.build)
    prefab.build(*o);
  o->transform.setPosition(position);
  o->transform.setRotation(rotation);
  endBuild();
  return o;
}

void World::destroy(GameObject *object, float delay) {
  if (!object || object->destroyPending())
    return;
  if (delay > 0) {
    timedDestroys_.push_back({object, Time::time() + delay});
    return;
  }
  std::vector<GameObject *> stack{object};
  while (!stack.empty()) {
    GameObject *o = stack.back();
    stack.pop_back();
    o->destroyPending_ = true;
    for (GameObject *c : o->children())
      stack.push_back(c);
  }
  toDestroy_.push_back(object);
}

void World::destroy(Component *component) {
  if (!component || component->destroyPending())
    return;
  component->destroyPending_ = true;
  if (GameObject *o = component->gameObject())
    o->componentsChanged();
  componentsToDestroy_.push_back(component);
}

void World::keep(GameObject *object) {
  while (object && object->parent())
    object = object->parent();
  if (object)
    object->kept_ = true;
}

// Lifecycle ------------------------------------------------------------------------------

void World::endBuild() {
  if (--building_ > 0)
    return;
  auto built = std::move(builtWhileBuilding_);
  builtWhileBuilding_.clear();
  for (auto &ref : built)
    if (GameObject *o = ref.get(); o && !o->destroyPending() && o->activeInHierarchy())
      enableTree(o);
}

void World::activated(GameObject *object, bool nowActive) {
  if (building_ > 0) {
    builtWhileBuilding_.push_back(object);
    return;
  }
  if (nowActive)
    enableTree(object);
  else
    disableTree(object);
}

void World::componentAdded(GameObject *object, Component *component) {
  component->order_ = ++componentsAttached_;
  listAdd(component);
  if (building_ > 0) {
    builtWhileBuilding_.push_back(object);
    return;
  }
  auto *b = component->asBehaviour();
  if (!b || !object->activeInHierarchy())
    return;
  b->awoken_ = true;
  unstarted_.push_back(b);
  b->Awake();
  if (b->enabled && object->activeInHierarchy() && !b->enabledCalled_) {
    b->enabledCalled_ = true;
    b->OnEnable();
  }
}

void World::enableTree(GameObject *object) {
  Ref<GameObject> self(object);
  size_t n = object->components().size();
  for (size_t i = 0; i < n && self; ++i) {
    auto *b = object->components()[i]->asBehaviour();
    if (!b || b->destroyPending() || !object->activeInHierarchy())
      continue;
    if (!b->awoken_) {
      b->awoken_ = true;
      unstarted_.push_back(b);
      b->Awake();
    }
    if (self && b->enabled && object->activeInHierarchy() && !b->enabledCalled_) {
      b->enabledCalled_ = true;
      b->OnEnable();
    }
  }
  if (!self)
    return;
  for (GameObject *c : object->children())
    if (c->activeInHierarchy())
      enableTree(c);
}

void World::disableTree(GameObject *object) {
  size_t n = object->components().size();
  for (size_t i = 0; i < n; ++i) {
    auto *b = object->components()[i]->asBehaviour();
    if (!b)
      continue;
    stopTasks(b);
    if (b->enabledCalled_) {
      b->enabledCalled_ = false;
      b->OnDisable();
    }
  }
  for (GameObject *c : object->children())
    if (c->activeSelf())
      disableTree(c);
}

// Component lists -----------------------------------------------------------------------

namespace {
std::vector<bool (*)(Component *)> &typeMatchers() {
  static std::vector<bool (*)(Component *)> matchers;
  return matchers;
}
// The order of a walk over every object and then its components.
bool before(const Component *a, const Component *b) {
  uint64_t oa = a->gameObject()->order(), ob = b->gameObject()->order();
  return oa != ob ? oa < ob : a->order() < b->order();
}
} // namespace

size_t World::typeSlot(bool (*matches)(Component *)) {
  typeMatchers().push_back(matches);
  return typeMatchers().size() - 1;
}

World::ComponentList &World::listAt(size_t slot) const {
  if (lists_.size() <= slot)
    lists_.resize(slot + 1);
  auto &list = lists_[slot];
  if (!list) {
    list = std::make_unique<ComponentList>();
    list->matches = typeMatchers()[slot];
    ++walks_;
    for (auto &o : objects_)
      for (auto &c : o->components())
        if (list->matches(c.get()))
          list->items.push_back(c.get());
  }
  return *list;
}

void World::listAdd(Component *c) {
  for (auto &list : lists_) {
    if (!list || !list->matches(c))
      continue;
    auto &items = list->items;
    // Nearly always a new object's, at the end.
    if (items.empty() || before(items.back(), c))
      items.push_back(c);
    else
      items.insert(std::upper_bound(items.begin(), items.end(), c, before), c);
    ++list->changes;
  }
}

template <class P> void World::listRemove(P &&gone) {
  for (auto &list : lists_)
    if (list && std::erase_if(list->items, gone) > 0)
      ++list->changes;
}

World::ComponentList &World::behaviourList() {
  static const size_t slot = typeSlot(&isA<Behaviour>);
  return listAt(slot);
}

namespace {
template <unsigned Hook> bool overrides(Component *c) {
  Behaviour *b = c->asBehaviour();
  return b && (b->hooks() & Hook);
}
} // namespace

World::ComponentList &World::hookList(unsigned hook) {
  static const size_t update = typeSlot(&overrides<Behaviour::kUpdate>);
  static const size_t fixed = typeSlot(&overrides<Behaviour::kFixedUpdate>);
  static const size_t late = typeSlot(&overrides<Behaviour::kLateUpdate>);
  return listAt(hook == Behaviour::kUpdate        ? update
                : hook == Behaviour::kFixedUpdate ? fixed
                                                  : late);
}

bool World::callable(const Behaviour *b) {
  const GameObject *o = b->gameObject();
  return !b->destroyPending() && b->enabled && b->awoken_ && !o->destroyPending() &&
         o->activeInHierarchy();
}

// Every awoken, enabled behaviour of the list on an active object, in the order of the
// objects and then of their components. Objects made during the walk wait for the next one,
// and so do components attached to the object being called.
template <class F> void World::eachBehaviourIn(ComponentList &list, F &&f) {
  const uint64_t objectLimit = objectsMade_;
  const GameObject *current = nullptr;
  uint64_t componentLimit = 0;
  bool skipObject = false;
  for (size_t i = 0; i < list.items.size(); ++i) {
    Component *c = list.items[i];
    GameObject *o = c->gameObject();
    uint64_t objectOrder = o->order(), componentOrder = c->order();
    if (objectOrder > objectLimit)
      break;
    if (o != current) {
      current = o;
      componentLimit = componentsAttached_;
      skipObject = o->destroyPending();
    }
    if (skipObject || componentOrder > componentLimit)
      continue;
    auto *b = static_cast<Behaviour *>(c);
    if (!callable(b))
      continue;
    uint64_t changes = list.changes;
    f(b);
    if (list.changes != changes) {
      // The list moved under the call: go on after where this component stands.
      auto at = std::upper_bound(list.items.begin(), list.items.end(),
                                 std::pair{objectOrder, componentOrder},
                                 [](const std::pair<uint64_t, uint64_t> &k, const Component *e) {
                                   uint64_t eo = e->gameObject()->order();
                                   return k.first != eo ? k.first < eo : k.second < e->order();
                                 });
      i = static_cast<size_t>(at - list.items.begin()) - 1;
    }
  }
}

void World::runStarts() {
  // Most frames nothing awoken waits for its Start, and then no walk over every behaviour
  // is needed.
  unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(),
                                  [](const Ref<Behaviour> &r) { return !r || r->started_; }),
                   unstarted_.end());
  // What waits on an inactive object or disabled stays waiting (a hidden panel's behaviours):
  // the walk would call none of it, so it is made only when one of them can start now.
  if (std::none_of(unstarted_.begin(), unstarted_.end(),
                   [](const Ref<Behaviour> &r) { return callable(r.get()); }))
    return;
  eachBehaviour([](Behaviour *b) {
    if (!b->started_) {
      b->started_ = true;
      b->Start();
    }
  });
}

void World::runFixedSteps() {
  fixedAccumulator_ += Time::deltaTime();
  for (int steps = 0; fixedAccumulator_ + kTimeSlack >= Time::fixedDeltaTime && steps < 8;
       ++steps) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    eachBehaviourIn(hookList(Behaviour::kFixedUpdate), [](Behaviour *b) {
      if (b->started_)
        b->FixedUpdate();
    });
  }
  if (fixedAccumulator_ > Time::fixedDeltaTime)
    fixedAccumulator_ = 0; // a long stall: drop the backlog
}

void World::broadcastQuit() {
  eachBehaviour([](Behaviour *b) { b->OnApplicationQuit(); });
}

void World::broadcastFocus(bool focus) {
  eachBehaviour([focus](Behaviour *b) { b->OnApplicationFocus(focus); });
}

// Scheduling -----------------------------------------------------------------------------

void World::startTask(Behaviour *owner, std::string name, Task task) {
  Task::Handle h = task.release();
  if (!h)
    return;
  routines_.push_back({owner, std::move(name), h, false});
  size_t index = routines_.size() - 1;
  h.resume();
  if (h.done())
    routines_[index].dead = true;
}

void World::stopTasks(Behaviour *owner, std::string_view name) {
  for (auto &r : routines_)
    if (r.owner.id() == owner->id() && (name.empty() || r.name == name))
      r.dead = true;
}

void World::resumeTasks(bool endOfFrame) {
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    if (routines_[i].dead)
      continue;
    Behaviour *owner = routines_[i].owner.get();
    if (!owner || owner->destroyPending() || !owner->gameObject()->activeInHierarchy()) {
      routines_[i].dead = true;
      continue;
    }
    Task::Handle h = routines_[i].handle;
    Wait &w = h.promise().wait;
    bool later = Time::frameCount() > w.frame;
    bool ready = false;
    switch (w.kind) {
    case Wait::Kind::Seconds:
      ready = !endOfFrame && later && Time::time() + kTimeSlack >= w.resumeAt;
      break;
    case Wait::Kind::NextFrame:
      ready = !endOfFrame && later;
      break;
    case Wait::Kind::EndOfFrame:
      ready = endOfFrame;
      break;
    case Wait::Kind::Until:
      ready = !endOfFrame && later && w.condition && w.condition();
      break;
    case Wait::Kind::None:
      ready = !endOfFrame;
      break;
    }
    if (!ready)
      continue;
    h.resume();
    if (h.done())
      routines_[i].dead = true;
  }
  sweepRoutines();
}

// Ends the tasks marked dead; the others keep the order they were started in.
void World::sweepRoutines() {
  for (auto &r : routines_)
    if (r.dead && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  routines_.erase(
      std::remove_if(routines_.begin(), routines_.end(), [](const Routine &r) { return r.dead; }),
      routines_.end());
}

void World::invoke(Behaviour *owner, std::string name, float delay) {
  calls_.push_back({owner, std::move(name), Time::time() + delay, Time::frameCount()});
}

void World::cancelInvokes(Behaviour *owner) {
  for (auto &c : calls_)
    if (c.owner.id() == owner->id())
      c.owner = {};
}

bool World::isInvoking(const Behaviour *owner, std::string_view name) const {
  for (auto &c : calls_)
    if (c.owner.id() == owner->id() && c.name == name)
      return true;
  return false;
}

void World::runInvokes() {
  size_t n = calls_.size();
  for (size_t i = 0; i < n; ++i) {
    Call &c = calls_[i];
    if (!c.owner || Time::frameCount() <= c.frame || Time::time() + kTimeSlack < c.dueAt)
      continue;
    Ref<Behaviour> owner = c.owner;
    std::string name = c.name;
    calls_[i].owner = {};
    if (Behaviour *b = owner.get(); b && !b->destroyPending())
      b->call(name);
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call &c) { return !c.owner; }),
               calls_.end());
  for (auto &t : timedDestroys_)
    if (GameObject *o = t.object.get(); o && Time::time() + kTimeSlack >= t.dueAt) {
      destroy(o);
      t.object = {};
    }
  timedDestroys_.erase(std::remove_if(timedDestroys_.begin(), timedDestroys_.end(),
                                      [](const TimedDestroy &t) { return !t.object; }),
                       timedDestroys_.end());
}

void World::addTicker(GameObject *owner, std::function<bool(float)> fn) {
  tickers_.push_back({owner, std::make_shared<std::function<bool(float)>>(std::move(fn))});
}

void World::runTickers() {
  size_t n = tickers_.size();
  float dt = Time::deltaTime();
  for (size_t i = 0; i < n; ++i) {
    GameObject *o = tickers_[i].owner.get();
    if (!o || o->destroyPending()) {
      tickers_[i].owner = {};
      continue;
    }
    auto fn = tickers_[i].fn;
    if (!(*fn)(dt))
      tickers_[i].owner = {};
  }
  tickers_.erase(
      std::remove_if(tickers_.begin(), tickers_.end(), [](const Ticker &t) { return !t.owner; }),
      tickers_.end());
}

// Destruction ----------------------------------------------------------------------------

void World::destroyNow(GameObject *root) {
  std::vector<GameObject *> tree{root};
  for (size_t i = 0; i < tree.size(); ++i)
    for (GameObject *c : tree[i]->children())
      tree.push_back(c);
  for (GameObject *o : tree)
    for (auto &c : o->components())
      if (auto *b = c->asBehaviour())
        retire(b);
  for (GameObject *o : tree)
    for (auto &c : o->components())
      if (auto *b = c->asBehaviour(); b && b->awoken_)
        b->OnDestroy();
  if (GameObject *p = root->parent()) {
    auto &siblings = p->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), Ref<GameObject>(root)),
                   siblings.end());
  }
  std::unordered_set<GameObject *> gone(tree.begin(), tree.end());
  listRemove([&](const Component *e) { return gone.count(e->gameObject()) > 0; });
  ++walks_;
  objects_.erase(
      std::remove_if(objects_.begin(), objects_.end(),
                     [&](const std::unique_ptr<GameObject> &o) { return gone.count(o.get()) > 0; }),
      objects_.end());
}

// A behaviour on its way out: nothing of it runs again, and it hears OnDisable if it was on.
void World::retire(Behaviour *b) {
  stopTasks(b);
  cancelInvokes(b);
  if (b->enabledCalled_) {
    b->enabledCalled_ = false;
    b->OnDisable();
  }
}

void World::flushDestroys() {
  while (!toDestroy_.empty() || !componentsToDestroy_.empty()) {
    auto components = std::move(componentsToDestroy_);
    componentsToDestroy_.clear();
    for (auto &ref : components) {
      Component *c = ref.get();
      if (!c)
        continue;
      if (auto *b = c->asBehaviour()) {
        retire(b);
        if (b->awoken_)
          b->OnDestroy();
      }
      listRemove([c](const Component *e) { return e == c; });
      c->gameObject()->componentsChanged();
      auto &list = c->gameObject()->components_;
      list.erase(std::remove_if(list.begin(), list.end(),
                                [c](const std::unique_ptr<Component> &p) { return p.get() == c; }),
                 list.end());
    }
    auto objects = std::move(toDestroy_);
    toDestroy_.clear();
    for (auto &ref : objects)
      if (GameObject *o = ref.get())
        destroyNow(o);
  }
  sweepRoutines();
}

// Scenes ---------------------------------------------------------------------------------

void World::addScene(const std::string &name, SceneBuilder builder) {
  for (auto &s : scenes_)
    if (s.first == name) {
      s.second = std::move(builder);
      return;
    }
  scenes_.emplace_back(name, std::move(builder));
}

bool World::hasScene(const std::string &name) const {
  for (auto &s : scenes_)
    if (s.first == name)
      return true;
  return false;
}

void World::loadScene(const std::string &name) {
  pendingScene_ = name;
  pendingAt_ = Time::frameCount();
}

std::shared_ptr<AsyncOperation> World::loadSceneAsync(const std::string &name) {
  pendingScene_ = name;
  pendingAt_ = Time::frameCount() + 1; // the current scene runs one more frame
  pendingOp_ = std::make_shared<AsyncOperation>();
  return pendingOp_;
}

void World::loadSceneNow(const std::string &name) {
  for (auto &s : scenes_)
    if (s.first == name) {
      scene_ = name;
      beginBuild();
      s.second();
      endBuild();
      Trace::event("scene " + name);
      panels_.sceneLoaded();
      return;
    }
  fatal("unknown scene '" + name + "'");
}

void World::switchScene() {
  std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  auto op = std::move(pendingOp_);
  pendingOp_.reset();
  if (!hasScene(name))
    fatal("unknown scene '" + name + "'");
  std::vector<GameObject *> roots;
  ++walks_;
  for (auto &o : objects_)
    if (!o->parent() && !o->kept_)
      roots.push_back(o.get());
  for (GameObject *r : roots)
    destroy(r);
  for (auto &c : calls_) // delayed calls of the old scene die with it
    if (GameObject *g = c.owner ? c.owner->gameObject() : nullptr; g && g->destroyPending())
      c.owner = {};
  flushDestroys();
  panels_.check(); // the old scene's panels go before the new scene is named
  Pointer::reset();
  loadSceneNow(name);
  if (op)
    op->isDone = true;
}

// Frame ----------------------------------------------------------------------------------

void World::frame(float unscaledDelta) {
  Time::beginFrame(unscaledDelta);
  Input::beginFrame();
  runStarts();
  runFixedSteps();
  Pointer::dispatch();
  if (servicePump_)
    servicePump_();
  Http::deliver();
  runStarts();
  eachBehaviourIn(hookList(Behaviour::kUpdate), [](Behaviour *b) {
    if (b->started_)
      b->Update();
  });
  resumeTasks(false);
  runInvokes();
  runTickers();
  eachBehaviourIn(hookList(Behaviour::kLateUpdate), [](Behaviour *b) {
    if (b->started_)
      b->LateUpdate();
  });
  if (onDraw)
    onDraw();
  resumeTasks(true);
  if (onEndOfFrame)
    onEndOfFrame();
  flushDestroys();
  panels_.check();
  if (!pendingScene_.empty() && Time::frameCount() >= pendingAt_)
    switchScene();
  Input::endFrame();
}

// Free functions -------------------------------------------------------------------------

GameObject *Instantiate(const Prefab &prefab) {
  return World::get().instantiate(prefab, {}, {}, nullptr);
}

GameObject *Instantiate(const Prefab &prefab, Vec3 position, Quat rotation) {
  return World::get().instantiate(prefab, position, rotation, nullptr);
}

void Destroy(GameObject *object, float delay) { World::get().destroy(object, delay); }
void Destroy(Component *component) { World::get().destroy(component); }
void DontDestroyOnLoad(GameObject *object) { World::get().keep(object); }

namespace SceneManager {
void LoadScene(const std::string &name) { World::get().loadScene(name); }
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string &name) {
  return World::get().loadSceneAsync(name);
}
} // namespace SceneManager

} // namespace plv
