/*
 * Shows and hides the points label. The caller fills points before ShowPoints, which copies it
 * into the label once; no timer runs here, so the pop-up stays until HidePoints.
 */
#include "board/PointsPopup.hpp"
#include "platform/Ui.hpp"

namespace plv {

PointsPopup::PointsPopup() {
  expose("ShowPoints", &PointsPopup::ShowPoints);
  expose("HidePoints", &PointsPopup::HidePoints);
}

void PointsPopup::Awake() {
  if (GameObject *t = popup.get())
    t->SetActive(false);
}

void PointsPopup::ShowPoints() {
  GameObject *t = popup.get();
  if (!t)
    return;
  t->SetActive(true);
  if (auto *label = t->GetComponentInChildren<Text>())
    label->text = "+ " + points;
}

void PointsPopup::HidePoints() {
  if (GameObject *t = popup.get())
    t->SetActive(false);
}

} // namespace plv
