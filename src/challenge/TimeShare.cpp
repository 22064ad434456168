#include "challenge/TimeShare.hpp"
#include "platform/ScreenCapture.hpp"
#include "standins/JavaBridge.hpp"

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
  shareSubject = "Can you beat my best time of " + time + "?";
  shareMessage = "I challenge you to beat my best time: " + time +
                 ". Get Plovrantis from the link below.\nCheers\n\n" + storeUrl;
  ShareScreenshot();
}

void TimeShare::ShareGame() {
  screenshotName = kGamePictureName;
  shareSubject = "Plovrantis: a tour of fifty countries";
  shareMessage = "Tap the numbers in order over the flags of fifty countries, answer a question "
                 "about each, then race the clock. Get Plovrantis from the link below.\n\n" +
                 storeUrl;
  chooserTitle = "Share Plovrantis";
  ShareScreenshot();
}

void TimeShare::ShareScreenshot() {
  if (!isProcessing)
    StartCoroutine("shareSequence", shareSequence());
}

Task TimeShare::shareSequence() {
  isProcessing = true;
  co_await end_of_frame();

  std::string path = Application::persistentDataPath() + "/" + screenshotName;
  ScreenCapture::CaptureScreenshot(path, 1);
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
    JavaObject chooser = intentClass.CallStaticObject("createChooser", {intent, chooserTitle});
    activity.Call("startActivity", {chooser});
  }

  co_await until([this] { return hasFocus; });
  isProcessing = false;
}

} // namespace plv
