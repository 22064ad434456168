/*
 * Edits a draft of the player's name and commits it on the device or through the server. Open
 * loads the draft from player_name, then card keys and keyboard input change it through type,
 * Space and Erase. Confirm checks it and either stores it at once or sends it and finishes in the
 * reply's callback, with sending_ holding off a second Confirm meanwhile. Only a name that passed
 * CheckDisplayName is written to player_name here.
 */
#include "home/NameEntry.hpp"
#include "leaderboard/DisplayName.hpp"
#include "leaderboard/RefusalReasons.hpp"
#include "leaderboard/WorldBoards.hpp"
#include "platform/Input.hpp"
#include "platform/LocalizedText.hpp"
#include "platform/MessageCatalogue.hpp"
#include "platform/Notice.hpp"

#include <cctype>

namespace plv {

NameEntry::NameEntry() {
  expose("Open", &NameEntry::Open);
  expose("Confirm", &NameEntry::Confirm);
  expose("Cancel", &NameEntry::Cancel);
  expose("Erase", &NameEntry::Erase);
  expose("Space", &NameEntry::Space);
}

void NameEntry::Start() { showName(); }

void NameEntry::showName() {
  LocalizedText::On(nameLabel.get(), tr("player.name", {Arg("name", WorldBoards::playerName())}));
}

void NameEntry::Open() {
  draft_ = PlayerPrefs::GetString("player_name");
  sayWhy("");
  showDraft();
  if (GameObject *c = card.get())
    c->SetActive(true);
}

void NameEntry::Cancel() {
  if (GameObject *c = card.get())
    c->SetActive(false);
}

void NameEntry::Update() {
  GameObject *c = card.get();
  // While the card is hidden, typed characters, Backspace and Enter leave the draft alone.
  if (!c || !c->activeInHierarchy())
    return;
  for (char ch : Input::typed()) {
    // Unsigned, because a plain char may be negative from 0x80 up and would then pass the u < 0x80
    // test below. An é comes as C3 A9: C3 has its top two bits set, A9 does not and is passed
    // over.
    unsigned char u = static_cast<unsigned char>(ch);
    if (ch == ' ')
      Space();
    else if (DisplayNameCharacter(ch))
      type(ch, true);
    else if (u < 0x80 || (u & 0xc0) == 0xc0) // once per character, not per byte of it
      sayWhy("player.why_chars");
  }
  if (Input::GetKeyDown(KeyCode::Backspace))
    Erase();
  if (Input::GetKeyDown(KeyCode::Enter))
    Confirm();
}

void NameEntry::type(char c, bool asTyped) {
  if (draft_.size() >= kLongestDisplayName)
    return;
  // From the card's keys, M A R Y, Space, A gives "Mary A": the first letter and the one after a
  // space are raised, the others lowered.
  bool wordStart = draft_.empty() || draft_.back() == ' ';
  unsigned char u = static_cast<unsigned char>(c);
  draft_ += asTyped ? c : static_cast<char>(wordStart ? std::toupper(u) : std::tolower(u));
  sayWhy("");
  showDraft();
}

// Ignores a space at the start, a second one in a row and one past the length limit.
void NameEntry::Space() {
  if (!draft_.empty() && draft_.back() != ' ' && draft_.size() < kLongestDisplayName)
    draft_ += ' ';
  showDraft();
}

void NameEntry::Erase() {
  if (!draft_.empty())
    draft_.pop_back();
  sayWhy("");
  showDraft();
}

// The underscore is a cursor for the eye only; draft_ does not contain it.
void NameEntry::showDraft() {
  if (Text *t = field.get())
    t->text = draft_ + "_";
}

// An empty key hides the line instead of showing an empty message.
void NameEntry::sayWhy(const std::string &key, const std::string &name) {
  if (Text *t = why.get()) {
    t->gameObject()->SetActive(!key.empty());
    if (!key.empty())
      LocalizedText::On(t, tr(key, {Arg("name", name)}));
  }
}

void NameEntry::Confirm() {
  if (sending_)
    return;
  std::string clean;
  if (std::string refused = CheckDisplayName(draft_, clean); !refused.empty()) {
    sayWhy(RefusalKey(refused, "player.rename_refused"));
    return;
  }
  WorldBoards &w = WorldBoards::current();
  // Holds clean by value, because the reply's callback may run it after Confirm has returned.
  auto keep = [clean] {
    PlayerPrefs::SetString("player_name", clean);
    Trace::event("player renamed");
  };
  // Not joined (or no server): nothing goes out; the name waits for the first verified time.
  if (w.server.empty() || !WorldBoards::choseToJoin()) {
    keep();
    showName();
    Cancel();
    Notice::Show(MessageCatalogue::text(tr("player.saved_here")));
    return;
  }
  // Set before the send: if the reply came back inside rename, setting it afterwards would leave
  // it true and block later confirms.
  sending_ = true;
  sayWhy("player.sending");
  // The reply can arrive after this object is gone, so the callback looks it up through a Ref
  // instead of keeping a bare pointer.
  Ref<NameEntry> self(this);
  w.rename(clean, [self, clean, keep](const HttpReply &r) {
    NameEntry *e = self.get();
    if (!e)
      return;
    e->sending_ = false;
    // Status 0 means no answer came; the card stays open with its draft, ready for another try.
    if (r.status == 0) {
      e->sayWhy("player.rename_offline");
      return;
    }
    std::string reason = WorldBoards::reasonOf(r);
    if (r.status == 200 || reason == "no such player") {
      keep();
      e->showName();
      e->Cancel();
      Notice::Show(MessageCatalogue::text(
          r.status == 200 ? tr("player.renamed", {Arg("name", clean)}) : tr("player.saved_here")));
      return;
    }
    Trace::event("player rename refused " + reason);
    e->sayWhy(RefusalKey(reason, "player.rename_refused"));
  });
}

// Leaves asTyped false, so the key's own case does not matter and type picks it by position.
void NameKey::Type() {
  if (NameEntry *e = FindObjectOfType<NameEntry>())
    e->type(character);
}

} // namespace plv
