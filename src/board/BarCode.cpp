/*
 * Drains a level's two bars and ends the level when the main one is empty. Start() and OnEnable()
 * both go through arm(), which refills the bars, looks the manager up again and resets the static
 * flags in SystemManager. Update() then takes the frame's time off both: an empty AgaintTime only
 * sets flags and hides its object, while an empty countdown ends the level.
 */
#include "board/BarCode.hpp"
#include "levelflow/SystemManager.hpp"
#include "platform/Format.hpp"
#include "platform/Time.hpp"

namespace plv {

void BarCode::Start() { arm(); }
void BarCode::OnEnable() { arm(); }

void BarCode::arm() {
  SystemManager::CanPlay = true;
  _stop = false;
  mysys = FindObjectOfType<SystemManager>();
  const LevelsMaster *level = mysys ? mysys->currentLevel() : nullptr;
  if (Slider *c = countdown.get()) {
    // Without a level the slider keeps the maximum it already has.
    c->setMaxValue(level ? level->Counter : c->maxValue);
    c->setValue(c->maxValue);
    timerr = c->maxValue;
  }
  if (Slider *a = AgaintTime.get()) {
    a->setValue(a->maxValue);
    a->gameObject()->SetActive(true);
  }
  SystemManager::isfailed = false;
  SystemManager::Finished = false;
}

void BarCode::Update() {
  if (_stop)
    return;
  float dt = Time::deltaTime();
  Slider *c = countdown.get();
  Slider *a = AgaintTime.get();
  if (c)
    c->setValue(c->value() - dt);
  if (a && a->value() >= 0)
    a->setValue(a->value() - dt);
  if (a && a->value() == 0) {
    SystemManager::Finished = true;
    SystemManager::isfailed = true;
    a->gameObject()->SetActive(false);
  }
  if (timerr >= 0) {
    timerr -= dt;
    if (Text *t = tempo.get())
      t->text = Format00(timerr < 0 ? 0 : timerr);
  }
  if (c && c->value() == 0) {
    SystemManager::CanPlay = false;
    // SwitchState() takes no argument, so the new state is written before the call.
    SystemManager::myState = SystemState::GameOver;
    if (SystemManager *m = mysys.get())
      m->SwitchState();
    _stop = true;
  }
}

} // namespace plv
