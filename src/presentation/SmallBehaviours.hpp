// The scenes' one-line behaviours: a press highlight, hide and destroy actions for buttons
// and animations, a face-the-parent turn, a reveal with a sound, and a clock reset.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

// Tints its material and sprite red while a press that began on it lasts.
class PressTint : public Behaviour {
public:
  void OnMouseDown() override;
  void OnMouseUp() override;

private:
  void tint(Color c);
};

// Hides its parent, then itself.
class ParentAndSelfHider : public Behaviour {
public:
  ParentAndSelfHider() { expose("HideParentAndSelf", &ParentAndSelfHider::HideParentAndSelf); }
  void HideParentAndSelf();
};

class SelfDestroyer : public Behaviour {
public:
  SelfDestroyer() { expose("DestroySelf", &SelfDestroyer::DestroySelf); }
  void DestroySelf();
};

class SelfHider : public Behaviour {
public:
  SelfHider() { expose("Hide", &SelfHider::Hide); }
  void Hide();
};

// Hides its parent.
class ParentHider : public Behaviour {
public:
  ParentHider() { expose("HideParent", &ParentHider::HideParent); }
  void HideParent();
};

class FaceParent : public Behaviour {
public:
  void Start() override;
};

// Shows `target` with a pop-up sound each time its own object is shown.
class RevealWithSound : public Behaviour {
public:
  Ref<GameObject> target;
  void OnEnable() override;
};

class ClockReset : public Behaviour {
public:
  ClockReset() { expose("ResetClock", &ClockReset::ResetClock); }
  void ResetClock();
};

} // namespace plv
