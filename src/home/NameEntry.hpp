// NameEntry: the player's display name on the Leaders screen, and the card that changes it:
// a field typed on the card's own keys (touch or mouse, in every build) or on a keyboard
// (Backspace erases, Enter confirms, Escape is the card's Cancel), checked on the
// device by the rules the server checks it by, then sent (PUT /v1/players/ID). The name is
// kept on the device once the server took it, or when the server does not know the player
// yet (it goes with their first verified time), or when no server is set.
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

#include <string>

namespace plv {

class NameEntry : public Behaviour {
public:
  NameEntry();

  Ref<Text> nameLabel; // "Name: …" on the screen
  Ref<GameObject> card;
  Ref<Text> field; // the name as typed
  Ref<Text> why;   // why it was not taken

  void Open();
  void Confirm();
  void Cancel();
  void Erase();
  void Space();
  // A key of the card: upper case at the start of a word, lower case after; a keyboard's
  // character as typed.
  void type(char c, bool asTyped = false);
  const std::string &draft() const { return draft_; }

  void Start() override;
  void Update() override;

private:
  void showName();
  void showDraft();
  void sayWhy(const std::string &key, const std::string &name = {});
  std::string draft_;
  bool sending_ = false;
};

// A key of the name card; the click types its character.
class NameKey : public Behaviour {
public:
  NameKey() { expose("Type", &NameKey::Type); }
  char character = 'A';
  void Type();
};

} // namespace plv
