/*
 * Stores 0 under each key listed in OnceTip, which takes only 1 as already shown, then confirms
 * with a translated notice.
 */
#include "presentation/TipsReset.hpp"
#include "platform/MessageCatalogue.hpp"
#include "platform/Notice.hpp"
#include "platform/Settings.hpp"
#include "presentation/OnceTip.hpp"

namespace plv {

void TipsReset::ShowTipsAgain() {
  for (const char *key : OnceTip::kKeys)
    PlayerPrefs::SetInt(key, 0);
  Notice::Show(MessageCatalogue::text(tr("tips.again_notice")));
}

} // namespace plv
