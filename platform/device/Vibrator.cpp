#include "platform/device/Vibrator.h"

#include "platform/device/Log.h"

#ifdef __ANDROID__
#include <SDL.h>
#include <jni.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The browser's vibration, where it has one (phones' browsers mostly; desktops and some phones have
// none). Browsers refuse it, with an error in the console, until the player has touched the page;
// before that (the bot plays without a touch) the game's buzz simply goes unfelt.
EM_JS(void, ct_browser_vibrate, (double milliseconds), {
  if (!navigator.vibrate) return;
  if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
  navigator.vibrate(milliseconds);
});
#endif

namespace Platform::Vibrator {
namespace {

// A ring, so that a long session of vibrations costs no memory.
struct Record {
  // Total ever kept, not the fill level; modulo the ring size it also gives the next slot to
  // overwrite.
  size_t count = 0;
  std::array<Request, RECENT_REQUESTS> recent{};
};
Record& R() {
  static Record r;
  return r;
}

void Keep(Request request) {
  Record& r = R();
  r.recent[r.count % RECENT_REQUESTS] = request;
  ++r.count;
}

#ifdef __ANDROID__
// activity.getSystemService("vibrator").vibrate(milliseconds). A missing service or a Java exception
// (no permission, no motor) costs a warning, never the game.
void AndroidVibrate(int64_t milliseconds) {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
  if (!env || !activity) {
    Log::Warning("Vibration: the Android activity is not reachable.");
    return;
  }
  jclass activityClass = env->GetObjectClass(activity);
  jmethodID getService = env->GetMethodID(activityClass, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
  jstring name = env->NewStringUTF("vibrator");
  jobject vibrator = getService ? env->CallObjectMethod(activity, getService, name) : nullptr;
  if (vibrator && !env->ExceptionCheck()) {
    jclass vibratorClass = env->GetObjectClass(vibrator);
    jmethodID vibrate = env->GetMethodID(vibratorClass, "vibrate", "(J)V");
    if (vibrate) env->CallVoidMethod(vibrator, vibrate, static_cast<jlong>(milliseconds));
    env->DeleteLocalRef(vibratorClass);
  }
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    Log::Warning("Vibration: the Android vibrator refused the request.");
  }
  if (vibrator) env->DeleteLocalRef(vibrator);
  env->DeleteLocalRef(name);
  env->DeleteLocalRef(activityClass);
  env->DeleteLocalRef(activity);
}
// What the handset does for a plain "vibrate" with no pattern of the game's own.
constexpr int64_t ANDROID_DEFAULT_MILLISECONDS = 400;
#endif

#ifdef __EMSCRIPTEN__
// The same plain buzz as the Android default.
constexpr int64_t BROWSER_DEFAULT_MILLISECONDS = 400;
#endif

}  // namespace

void Vibrate(int64_t milliseconds) {
  if (milliseconds <= 0) return;
  Keep({Request::Kind::Duration, milliseconds});
  Log::Debugf("Vibrate {} ms", milliseconds);
#ifdef __ANDROID__
  AndroidVibrate(milliseconds);
#endif
#ifdef __EMSCRIPTEN__
  ct_browser_vibrate(static_cast<double>(milliseconds));
#endif
}

void VibrateDefault() {
  Keep({Request::Kind::Default, 0});
  Log::Debug("Vibrate (handset default)");
#ifdef __ANDROID__
  AndroidVibrate(ANDROID_DEFAULT_MILLISECONDS);
#endif
#ifdef __EMSCRIPTEN__
  ct_browser_vibrate(static_cast<double>(BROWSER_DEFAULT_MILLISECONDS));
#endif
}

size_t RequestCount() { return R().count; }

size_t RecentCount() { return R().count < RECENT_REQUESTS ? R().count : RECENT_REQUESTS; }

Request Recent(size_t index) {
  const Record& r = R();
  const size_t n = RecentCount();
  if (index >= n) return {};
  // After 20 requests n is 16 and first is 4: index 0 reads slot 4, and index 15 reads slot 19 %
  // 16 = 3, the newest.
  const size_t first = r.count - n;
  return r.recent[(first + index) % RECENT_REQUESTS];
}

void ClearRequests() { R() = Record{}; }

}  // namespace Platform::Vibrator
