#include "app/SharedState.hpp"
#include "leaderboard/WorldBoards.hpp"
#include "levelflow/Records.hpp"
#include "platform/Clipboard.hpp"
#include "platform/Engine.hpp"
#include "platform/Haptics.hpp"
#include "platform/Http.hpp"
#include "platform/Notice.hpp"
#include "platform/Pointer.hpp"
#include "platform/ScreenCapture.hpp"
#include "services/AdvertManager.hpp"
#include "services/AudioManager.hpp"
#include "services/MusicHolder.hpp"
#include "standins/AdsNetwork.hpp"
#include "standins/JavaBridge.hpp"
#include "state/GameState.hpp"

namespace plv {

void ResetSharedState() {
  // The engine first: the world's objects go before the game's managers are forgotten.
  World::reset();
  Time::reset();
  Input::reset();
  Pointer::reset();
  EventSystem::reset();
  Application::reset();
  ScreenCapture::reset();
  JavaBridge::reset();
  Clipboard::write = nullptr;
  Clipboard::tellsShares = false;
  Notice::reset();
  Haptics::buzzer = nullptr;
  AdsNetwork::reset();
  Trace::clear();
  Debug::clear();
  Screen::setSize(720, 1280);
  Screen::setOrigin(0, 0);
  Screen::sideways = false;
  // The game's.
  GameState::current().reset();
  Records::resetShared();
  AudioManager::resetShared();
  MusicHolder::resetShared();
  AdvertManager::resetShared();
  WorldBoards::current().reset();
  Http::reset();
}

const std::vector<SharedFields> &SharedStateFields() {
  static const std::vector<SharedFields> fields = {
      {"platform/World.cpp", {"world"}, "World::reset"},
      {"platform/Time.hpp",
       {"timeScale", "delta_", "time_", "unscaledTime_", "frame_", "holds_"},
       "Time::reset"},
      {"platform/Input.hpp",
       {"axisSensitivity", "queue_", "frameEvents_", "keyQueue_", "keysThisFrame_", "pointer_",
        "queuedPointer_", "lastPointer_", "delta_", "held_", "lifted_", "fingers_", "extraTouches_",
        "typedQueue_", "typedThisFrame_"},
       "Input::reset"},
      {"platform/Ui.cpp", {"s"}, "EventSystem::reset"},
      {"platform/Ui.hpp", {"onAnyClick"}, "EventSystem::reset"},
      {"platform/Application.hpp",
       {"lastOpenWorked", "isEditor", "targetFrameRate", "urlOpener", "language_", "languageSet_",
        "quit_", "dataPath_", "opened_", "canQuit"},
       "Application::reset"},
      {"platform/ScreenCapture.hpp",
       {"writer", "last_", "requests_", "toldNoRenderer_"},
       "ScreenCapture::reset; the writer by each start (DrawWith)"},
      {"platform/Clipboard.hpp", {"write", "tellsShares"}, "ResetSharedState"},
      {"platform/Notice.hpp", {"text_", "until_"}, "Notice::reset"},
      {"platform/Haptics.hpp", {"buzzer"}, "ResetSharedState"},
      {"platform/Log.hpp",
       {"toStdout", "record", "lines_", "toStderr", "file_"},
       "Trace::clear and Debug::clear (which closes the log file); the switches by each start"},
      {"platform/Camera.hpp", {"width_", "height_"}, "Screen::setSize"},
      {"platform/Camera.hpp", {"left_", "top_", "sideways"}, "ResetSharedState"},
      {"platform/InputFeed.hpp", {"listener"}, "the run that installs it"},
      {"platform/InputFeed.hpp", {"attemptListener"}, "WorldBoards::reset"},
      {"platform/Http.cpp", {"s"}, "Http::reset; the transport by each main"},
      {"platform/web/WebHttp.cpp", {"w"}, "kept: the browser's fetches under way"},
      {"platform/Ref.hpp", {"slots_", "free_"}, "World::reset (each object frees its slot)"},
      {"platform/Settings.cpp", {"s"}, "PlayerPrefs::use, by each start"},
      {"platform/MessageCatalogue.cpp", {"s"}, "the catalogue's load, by each start"},
      {"platform/Audio.cpp", {"d"}, "Audio::setDevice, by the backend"},
      {"platform/draw/Motions.cpp", {"told"}, "kept: one warning a process"},
      {"platform/World.cpp", {"matchers"}, "kept: the component types asked for, one slot a type"},
      {"platform/GameObject.cpp", {"kinds"}, "kept: one number a component type"},
      {"standins/AdsNetwork.cpp", {"s"}, "AdsNetwork::reset"},
      {"standins/JavaBridge.cpp", {"runtime"}, "JavaBridge::reset"},
      {"standins/DesktopJava.hpp", {"clipboard"}, "ResetSharedState (Clipboard::write)"},
      {"state/GameState.cpp", {"state"}, "GameState::reset"},
      {"levelflow/Records.cpp", {"keys"}, "Records::resetShared"},
      {"levelflow/Records.hpp", {"dateForTests"}, "Records::resetShared"},
      {"services/AudioManager.hpp", {"instance"}, "AudioManager::resetShared"},
      {"services/MusicHolder.hpp", {"kept"}, "MusicHolder::resetShared"},
      {"services/AdvertManager.hpp", {"instance"}, "AdvertManager::resetShared"},
      {"scenes/Content.cpp", {"c"}, "Content::load, by each start"},
      {"leaderboard/WorldBoards.cpp", {"state"}, "WorldBoards::reset"},
      {"leaderboard/WorldBoards.cpp", {"m", "device"}, "kept: the system's random source"},
      {"server/BoardService.cpp", {"m", "device"}, "kept: the server's random source"},
      {"app/SharedState.cpp", {"fields"}, "constant"},
  };
  return fields;
}

} // namespace plv
