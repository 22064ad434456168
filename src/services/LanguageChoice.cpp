/*
 * Steps through the language choices and keeps the button's label in line with the catalogue.
 */
#include "services/LanguageChoice.hpp"
#include "platform/MessageCatalogue.hpp"

#include <iterator>

namespace plv {

namespace {
const char *const kChoices[] = {"auto", "en", "fr", "es"};
} // namespace

LanguageChoice::LanguageChoice() { expose("NextLanguage", &LanguageChoice::NextLanguage); }

void LanguageChoice::NextLanguage() {
  const std::string &now = MessageCatalogue::choice();
  // Stays 0 if the current choice is not in the list, which leads to "auto"; from "es" at index 3,
  // (3 + 1) % 4 also gives 0.
  size_t next = 0;
  for (size_t k = 0; k < std::size(kChoices); ++k)
    if (now == kChoices[k])
      next = (k + 1) % std::size(kChoices);
  MessageCatalogue::choose(kChoices[next]);
  PlayerPrefs::SetString("language", kChoices[next]);
  write();
}

void LanguageChoice::OnEnable() { write(); }

// Rewrites the label only when the choice or the language differs from what was last written.
void LanguageChoice::Update() {
  if (writtenChoice_ != MessageCatalogue::choice() ||
      writtenLanguage_ != MessageCatalogue::language())
    write();
}

void LanguageChoice::write() {
  writtenChoice_ = MessageCatalogue::choice();
  writtenLanguage_ = MessageCatalogue::language();
  if (Text *t = label.get())
    t->text = MessageCatalogue::text(
        tr("settings.language",
           {Arg("choice", MessageCatalogue::text(tr("language." + writtenChoice_)))}));
}

} // namespace plv
