// The scenes' one-line behaviours: a press highlight, hide and destroy actions for buttons
// and animations, a face-the-parent turn, a reveal with a sound, and a clock reset.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

// Tints its material and sprite red while a press that began on it lasts.
class clickMe : public Behaviour {
public:
  void OnMouseDown() override;
  void OnMouseUp() override;

private:
  void tint(Color c);
};

// Hides its parent, then itself.
class deactivate : public Behaviour {
public:
  deactivate() { expose("setmeinactive", &deactivate::setmeinactive); }
  void setmeinactive();
};

class destroy : public Behaviour {
public:
  destroy() { expose("DestroyMe", &destroy::DestroyMe); }
  void DestroyMe();
};

class inaactive : public Behaviour {
public:
  inaactive() { expose("setmeInactive", &inaactive::setmeInactive); }
  void setmeInactive();
};

// Hides its parent.
class setmeinactiver : public Behaviour {
public:
  setmeinactiver() { expose("inactive", &setmeinactiver::inactive); }
  void inactive();
};

class fixMERotation : public Behaviour {
public:
  void Start() override;
};

// Shows `targer` with a pop-up sound each time its own object is shown.
class whenseeLight : public Behaviour {
public:
  Ref<GameObject> targer;
  void OnEnable() override;
};

class resetClock : public Behaviour {
public:
  resetClock() { expose("ResetClock", &resetClock::ResetClock); }
  void ResetClock();
};

} // namespace plv
