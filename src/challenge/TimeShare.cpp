/*
 * Takes a picture of the screen and offers it with a text to other apps through Android's chooser.
 * Share and ShareGame fill in the file name, subject and message, then go through ShareScreenshot
 * to one coroutine. That coroutine hides the chosen objects, captures, restores them, sends the
 * intent and waits for focus before another share may start.
 */
#include "challenge/TimeShare.hpp"
#include "platform/MessageCatalogue.hpp"
#include "platform/ScreenCapture.hpp"
#include "standins/JavaBridge.hpp"

#include <algorithm>

namespace plv {

TimeShare::TimeShare() {
  expose("Share", &TimeShare::Share);
  expose("ShareGame", &TimeShare::ShareGame);
  expose("ShareScreenshot", &TimeShare::ShareScreenshot);
}

void TimeShare::OnApplicationFocus(bool focus) { hasFocus = focus; }

void TimeShare::Share() {
  // The time the win card shows is the time shared.
  std::string time = timeLabel ? timeLabel->text : "00:00";
  screenshotName = kPictureName;
  shareSubject = MessageCatalogue::text(tr("share.subject", {Arg("time", time)}));
  shareMessage =
      MessageCatalogue::text(tr("share.message", {Arg("time", time), Arg("url", storeUrl)}));
  ShareScreenshot();
}

void TimeShare::ShareGame() {
  screenshotName = kGamePictureName;
  shareSubject = MessageCatalogue::text(tr("sharegame.subject"));
  shareMessage = MessageCatalogue::text(tr("sharegame.message", {Arg("url", storeUrl)}));
  chooserTitle = MessageCatalogue::text(tr("sharegame.chooser"));
  ShareScreenshot();
}

void TimeShare::ShareScreenshot() {
  // A request made while one is running is dropped.
  if (!isProcessing)
    StartCoroutine("shareSequence", shareSequence());
}

Task TimeShare::shareSequence() {
  isProcessing = true;
  // Lists only what was active, so that objects already hidden stay hidden afterwards.
  std::vector<GameObject *> hidden;
  for (Ref<GameObject> &o : leftOutOfPicture)
    if (GameObject *g = o.get(); g && g->activeSelf()) {
      g->SetActive(false);
      hidden.push_back(g);
    }
  // Lets a frame be drawn without the hidden objects before the capture.
  co_await end_of_frame();

  std::string path = Application::persistentDataPath() + "/" + screenshotName;
  ScreenCapture::CaptureScreenshot(path, 1);
  // The objects are looked up again through their references, so one whose reference has gone null
  // during the wait is skipped; the stored pointers are only compared.
  for (Ref<GameObject> &o : leftOutOfPicture)
    if (GameObject *g = o.get(); g && std::find(hidden.begin(), hidden.end(), g) != hidden.end())
      g->SetActive(true);
  // Gives the picture time to reach the disk before its path is handed over.
  co_await seconds(0.5f);

  if (!Application::isEditor) {
    JavaClass intentClass("android.content.Intent");
    JavaObject intent = intentClass.New();
    intent.Call("setAction", {intentClass.GetStaticString("ACTION_SEND")});
    JavaClass uriClass("android.net.Uri");
    JavaObject uri = uriClass.CallStaticObject("parse", {"file://" + path});
    intent.Call("putExtra", {intentClass.GetStaticString("EXTRA_STREAM"), uri});
    intent.Call("setType", {"image/png"});
    // The extras' keys are the class's constants, not their names: a share target looks
    // the subject and the text up by the constants' values.
    intent.Call("putExtra", {intentClass.GetStaticString("EXTRA_SUBJECT"), shareSubject});
    intent.Call("putExtra", {intentClass.GetStaticString("EXTRA_TEXT"), shareMessage});
    JavaObject activity = JavaBridge::currentActivity();
    JavaObject chooser = intentClass.CallStaticObject(
        "createChooser", {intent, MessageCatalogue::text(tr("share.chooser"))});
    activity.Call("startActivity", {chooser});
  }

  // hasFocus follows the platform's focus events; isProcessing stays set until the app is in front
  // again.
  co_await until([this] { return hasFocus; });
  isProcessing = false;
}

} // namespace plv
