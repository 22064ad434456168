// TimeShare: the share control of the win panel. Captures the screen with the
// time on it and hands the picture and a challenge message to the phone's share sheet.
// The home menu's Share goes the same way with the game's own message (ShareGame).
#pragma once

#include "platform/Engine.hpp"
#include "platform/Ui.hpp"

#include <string>
#include <vector>

namespace plv {

class TimeShare : public Behaviour {
public:
  TimeShare();

  bool hasFocus = false;
  std::string shareSubject;
  std::string shareMessage;
  bool isProcessing = false;
  std::string screenshotName;
  std::string storeUrl; // the store page that ends the message
  Ref<Text> timeLabel;  // the win card's time, which the message carries
  // Hidden for the frame the picture is taken from (the card's buttons): a picture to show,
  // not to press.
  std::vector<Ref<GameObject>> leftOutOfPicture;
  // In the data folder, overwritten by each share.
  static constexpr const char *kPictureName = "plovrantis-best-time.png";
  static constexpr const char *kGamePictureName = "plovrantis.png";
  std::string chooserTitle = "Share your Best Time";

  void Share();
  void ShareGame();
  void ShareScreenshot();

  void OnApplicationFocus(bool focus) override;

private:
  Task shareSequence();
};

} // namespace plv
