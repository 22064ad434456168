// LocalizedText: keeps its object's label in the shown language. The label is written when
// the object is shown and again whenever the language changes, so a choice in the settings
// reaches every text on screen at once.
#pragma once

#include "platform/Behaviour.hpp"
#include "platform/MessageCatalogue.hpp"
#include "platform/Ui.hpp"

#include <string>

namespace plv {

class LocalizedText : public Behaviour {
public:
  Message message;

  // Sets the message and writes it at once.
  void show(Message m);
  // Shows `m` on that label from now on, in whichever language is shown.
  static void On(Text *label, Message m);

  void OnEnable() override;
  void Update() override;

private:
  void write();
  // The catalogue's language epoch the label was written at.
  unsigned writtenAt_ = 0;
  bool written_ = false;
};

} // namespace plv
