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
  if (writtenIn_ != MessageCatalogue::language())
    write();
}

void LocalizedText::write() {
  if (message.id.empty()) // just added, not told its message yet
    return;
  writtenIn_ = MessageCatalogue::language();
  if (auto *t = gameObject()->GetComponent<Text>())
    t->text = MessageCatalogue::text(message, writtenIn_);
}

} // namespace plv
