#include "platform/LocalizedText.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ui.hpp"

namespace plv {

void LocalizedText::show(Message m) {
  message = std::move(m);
  write();
}

void LocalizedText::OnEnable() { write(); }

void LocalizedText::Update() {
  if (writtenIn_ != MessageCatalogue::language())
    write();
}

void LocalizedText::write() {
  writtenIn_ = MessageCatalogue::language();
  if (auto *t = gameObject()->GetComponent<Text>())
    t->text = MessageCatalogue::text(message, writtenIn_);
}

} // namespace plv
