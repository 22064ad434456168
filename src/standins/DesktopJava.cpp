/*
 * Keeps a table of pretend Java objects addressed by integer handles, and a log of the requests
 * made on them. Objects come from newObject, Uri parse, createChooser and the first read of
 * currentActivity; call() then changes them by handle. A startActivity on the activity's handle
 * follows a chooser to its intent and the intent to its uri, collecting a Share on the way. The
 * share takes the focus away, and a ShareSheet behaviour gives it back after a delay. Requests
 * with no behaviour here are logged too and answer with a null value.
 */
#include "standins/DesktopJava.hpp"
#include "platform/MessageCatalogue.hpp"
#include "platform/Notice.hpp"
#include "platform/Time.hpp"
#include "platform/World.hpp"

namespace plv {

namespace {
const char *const kIntent = "android.content.Intent";
const char *const kUri = "android.net.Uri";
const char *const kSend = "android.intent.action.SEND";
const char *const kChooser = "android.intent.action.CHOOSER";
const char *const kExtraStream = "android.intent.extra.STREAM";
const char *const kExtraSubject = "android.intent.extra.SUBJECT";
const char *const kExtraText = "android.intent.extra.TEXT";

// The intent class's constants the game reads.
const std::pair<const char *, const char *> kIntentFields[] = {
    {"ACTION_SEND", kSend},
    {"ACTION_CHOOSER", kChooser},
    {"EXTRA_STREAM", kExtraStream},
    {"EXTRA_SUBJECT", kExtraSubject},
    {"EXTRA_TEXT", kExtraText},
    {"EXTRA_INTENT", "android.intent.extra.INTENT"},
    {"EXTRA_TITLE", "android.intent.extra.TITLE"},
};

// Stands for the share sheet: it holds the focus for a moment, then gives it back.
class ShareSheet : public Behaviour {
public:
  // Unscaled time keeps the wait at kChooserSeconds even while the game's own time is slowed or
  // stopped. gone_ lets the focus come back once, even if another update arrives after Destroy.
  void Update() override {
    shownFor_ += Time::unscaledDeltaTime();
    if (shownFor_ < DesktopJava::kChooserSeconds || gone_)
      return;
    gone_ = true;
    World::get().broadcastFocus(true);
    Destroy(gameObject());
  }

private:
  float shownFor_ = 0;
  bool gone_ = false;
};
} // namespace

DesktopJava *DesktopJava::current() { return dynamic_cast<DesktopJava *>(&JavaBridge::runtime()); }

// The handle is the table's size after the push, so the first object is #1 and 0 stays free to
// mean null. Growing the table can move its elements: a Thing pointer taken before a make() must
// not be used after it.
int DesktopJava::make(std::string className) {
  things_.push_back({});
  things_.back().className = std::move(className);
  return static_cast<int>(things_.size());
}

DesktopJava::Thing *DesktopJava::thing(int handle) {
  if (handle < 1 || handle > static_cast<int>(things_.size()))
    return nullptr;
  return &things_[static_cast<size_t>(handle - 1)];
}

// Searches from the newest entry back, so when putExtra was given the same key twice the later
// value wins. Null means the key was not put.
const JavaValue *DesktopJava::extra(const Thing &intent, const std::string &key) const {
  for (auto it = intent.extras.rbegin(); it != intent.extras.rend(); ++it)
    if (it->first == key)
      return &it->second;
  return nullptr;
}

std::string DesktopJava::show(const JavaValue &v) const {
  switch (v.kind) {
  case JavaValue::Kind::Null:
    return "null";
  case JavaValue::Kind::Object:
    return "#" + std::to_string(v.object);
  case JavaValue::Kind::String:
    break;
  }
  // Newlines, quotes and backslashes are escaped, so a message of several lines still fills one
  // log line and its end stays recognisable.
  std::string out = "\"";
  for (char c : v.text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '"' || c == '\\')
      out += std::string("\\") + c;
    else
      out += c;
  }
  return out + "\"";
}

std::string DesktopJava::show(const JavaArgs &args) const {
  std::string out = "(";
  for (size_t i = 0; i < args.size(); ++i)
    out += (i ? ", " : "") + show(args[i]);
  return out + ")";
}

void DesktopJava::findClass(const std::string &name) { calls_.push_back("class " + name); }

int DesktopJava::newObject(const std::string &className, const JavaArgs &args) {
  int h = make(className);
  calls_.push_back("new " + className + show(args) + " = #" + std::to_string(h));
  return h;
}

JavaValue DesktopJava::call(int object, const std::string &method, const JavaArgs &args) {
  // Logged before the handle is looked up, so a call on a null object shows as well, for instance
  // as #0.setType("image/png").
  calls_.push_back("#" + std::to_string(object) + "." + method + show(args));
  Thing *t = thing(object);
  if (!t)
    return {};
  auto text = [&](size_t i) { return i < args.size() ? args[i].text : std::string(); };
  if (t->className == kIntent) {
    if (method == "setAction")
      t->action = text(0);
    else if (method == "setType")
      t->type = text(0);
    else if (method == "putExtra" && args.size() == 2)
      t->extras.emplace_back(text(0), args[1]);
  } else if (method == "startActivity" && object == activity_ && !args.empty()) {
    startActivity(args[0].isObject() ? args[0].object : 0);
  }
  return {};
}

JavaValue DesktopJava::callStatic(const std::string &className, const std::string &method,
                                  const JavaArgs &args) {
  JavaValue result;
  if (className == kUri && method == "parse" && !args.empty()) {
    int h = make(kUri);
    thing(h)->text = args[0].text;
    result.kind = JavaValue::Kind::Object;
    result.object = h;
  } else if (className == kIntent && method == "createChooser" && !args.empty()) {
    int h = make(kIntent);
    Thing *c = thing(h);
    c->action = kChooser;
    // An argument that is no object becomes target 0, which thing() answers with null, so starting
    // this chooser shares nothing.
    c->target = args[0].isObject() ? args[0].object : 0;
    c->text = args.size() > 1 ? args[1].text : std::string();
    result.kind = JavaValue::Kind::Object;
    result.object = h;
  }
  // Written last because the line ends with the result, such as the handle just made.
  calls_.push_back(className + "." + method + show(args) + " = " + show(result));
  return result;
}

JavaValue DesktopJava::getStatic(const std::string &className, const std::string &field) {
  JavaValue result;
  if (className == kIntent) {
    for (auto &f : kIntentFields)
      if (field == f.first)
        result = JavaValue(f.second);
  } else if (className == JavaBridge::kPlayerClass && field == "currentActivity") {
    // Made on the first request and reused afterwards, because call() recognises the activity by
    // comparing handles with activity_.
    if (!activity_)
      activity_ = make("android.app.Activity");
    result.kind = JavaValue::Kind::Object;
    result.object = activity_;
  }
  calls_.push_back(className + "." + field + " = " + show(result));
  return result;
}

void DesktopJava::startActivity(int handle) {
  Thing *intent = thing(handle);
  // One wrapper is taken off. A chooser around another chooser still has the chooser action and is
  // dropped by the next check, while a bare send intent passes without any chooser.
  if (intent && intent->action == kChooser)
    intent = thing(intent->target);
  if (!intent || intent->className != kIntent || intent->action != kSend)
    return;
  Share share;
  if (const JavaValue *v = extra(*intent, kExtraSubject))
    share.subject = v->text;
  if (const JavaValue *v = extra(*intent, kExtraText))
    share.message = v->text;
  if (const JavaValue *v = extra(*intent, kExtraStream))
    if (Thing *uri = thing(v->isObject() ? v->object : 0)) {
      share.picture = uri->text;
      const std::string scheme = "file://";
      if (share.picture.rfind(scheme, 0) == 0)
        share.picture.erase(0, scheme.size());
    }
  shares_.push_back(share);

  // With a clipboard installed and tellsShares set, no notice is shown. Otherwise the notice gives
  // the path, and its clipboard line is added only when something was copied.
  if (clipboard && Clipboard::tellsShares) {
    clipboard(share.message + "\n" + share.picture);
  } else {
    std::string notice = MessageCatalogue::text(tr("share.saved", {Arg("path", share.picture)}));
    if (clipboard) {
      clipboard(share.message + "\n" + share.picture);
      notice += "\n" + MessageCatalogue::text(tr("share.clipboard"));
    }
    Notice::Show(notice);
  }

  // The focus goes now and returns from the sheet's Update, so this call does not wait.
  World::get().broadcastFocus(false);
  GameObject *sheet = World::get().create("ShareSheet");
  World::get().keep(sheet);
  sheet->AddComponent<ShareSheet>();
}

} // namespace plv
