#include "platform/LocalizedText.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ui.hpp"

namespace plv {

void LocalizedText::show(Message m) {
  message = std::move(m);
  write();
}

void LocalizedText::On(Text *label, Message m) {
  if (!label)
    return;
  auto *keeper = label->gameObject()->GetComponent<LocalizedText>();
  if (!keeper)
    keeper = label->gameObject()->AddComponent<LocalizedText>();
  keeper->show(std::move(m));
}

void LocalizedText::OnEnable() { write(); }

void LocalizedText::Update() {
  if (!written_ || writtenAt_ != MessageCatalogue::languageEpoch())
    write();
}

void LocalizedText::write() {
  if (message.id.empty()) // just added, not told its message yet
    return;
  writtenAt_ = MessageCatalogue::languageEpoch();
  written_ = true;
  if (auto *t = gameObject()->GetComponent<Text>())
    t->text = MessageCatalogue::text(message, MessageCatalogue::language());
}

} // namespace plv
