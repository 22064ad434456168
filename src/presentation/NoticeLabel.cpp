/*
 * Copies the current notice into the text each frame and switches the card to match.
 */
#include "presentation/NoticeLabel.hpp"
#include "platform/Notice.hpp"

namespace plv {

void NoticeLabel::Update() {
  const std::string &notice = Notice::current();
  if (Text *t = text.get())
    t->text = notice;
  // Equal means the card is wrong: shown without a notice, or hidden with one.
  if (GameObject *c = card.get(); c && c->activeSelf() == notice.empty())
    c->SetActive(!notice.empty());
}

} // namespace plv
