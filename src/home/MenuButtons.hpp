// MenuButtons: a second home menu behaviour with the same six buttons as HomeMenu,
// without board or globe. Only Play leads anywhere: it opens the main scene.
#pragma once

#include "platform/Engine.hpp"

namespace plv {

class MenuButtons : public Behaviour {
public:
  enum class MenuChoice { None = 0, Play, Settings, More, Share, LeaderBoard, SocialPage };

  MenuButtons();
  MenuChoice pressed = MenuChoice::None;

  void Play();
  void Settings();
  void More();
  void Share();
  void LeaderBoard();
  void SocialPage();

  void Start() override;

private:
  void followPressed();
};

} // namespace plv
