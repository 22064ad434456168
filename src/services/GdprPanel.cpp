/*
 * Asks for advert consent once and starts the adverts when the panel is destroyed, be it by an
 * answer or by Awake() finding "seen" at 1.
 */
#include "services/GdprPanel.hpp"
#include "levelflow/SystemManager.hpp"
#include "services/AdmobManagerGo.hpp"

namespace plv {

GdprPanel::GdprPanel() {
  expose("Yes", &GdprPanel::Yes);
  expose("No", &GdprPanel::No);
  expose("learnmore", &GdprPanel::learnmore);
}

void GdprPanel::Awake() {
  seen = PlayerPrefs::GetInt("seen");
  if (seen == 1)
    Destroy(gameObject());
}

void GdprPanel::OnDestroy() {
  if (auto *ads = FindObjectOfType<AdmobManagerGo>())
    ads->InitAdmob();
}

void GdprPanel::Yes() { answer("0"); }
void GdprPanel::No() { answer("1"); }

// Stores the answer before Destroy(), since InitAdmob(), called from OnDestroy(), makes requests
// that read it.
void GdprPanel::answer(const char *consent) {
  SystemManager::gdpr = consent;
  PlayerPrefs::SetString("_gdpr", consent);
  PlayerPrefs::SetInt("seen", 1);
  Destroy(gameObject());
}

void GdprPanel::learnmore() {
  if (!Application::OpenURL(PrivacyLien))
    Debug::Log("Not a web address: " + PrivacyLien);
}

} // namespace plv
