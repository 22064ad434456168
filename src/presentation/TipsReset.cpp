#include "presentation/TipsReset.hpp"
#include "platform/Notice.hpp"
#include "platform/Settings.hpp"
#include "presentation/OnceTip.hpp"

namespace plv {

void TipsReset::ShowTipsAgain() {
  for (const char *key : OnceTip::kKeys)
    PlayerPrefs::SetInt(key, 0);
  Notice::Show("The tips will show again on the next board, quiz and challenge.");
}

} // namespace plv
