/*
 * Turns a vibration kind into a device call, either with a fixed length or through the handset's
 * default, and answers unknown values with a warning.
 */
#include "vorn/extensions/vibrations/Vibration.h"

#include "platform/device/Log.h"
#include "platform/device/Vibrator.h"

namespace Vorn::Extensions::Vibrations {

int64_t Vibration::DurationMilliseconds(Type type) {
  switch (type) {
    case Type::Short: return SHORT_MILLISECONDS;
    case Type::Short_Strong: return SHORT_STRONG_MILLISECONDS;
    case Type::Medium: return MEDIUM_MILLISECONDS;
    case Type::Long: return 0;
  }
  return 0;
}

void Vibration::Vibrate(Type type) {
  // Long has to branch off before the duration lookup, since its 0 is a marker and not a length to
  // pass to the device.
  switch (type) {
    case Type::Long: Platform::Vibrator::VibrateDefault(); return;
    case Type::Short:
    case Type::Short_Strong:
    case Type::Medium: Platform::Vibrator::Vibrate(DurationMilliseconds(type)); return;
  }
  Platform::Log::Warningf("Vibration type {} is not one of Short, Short_Strong, Medium, Long; nothing happens.",
                          static_cast<int32_t>(type));
}

}  // namespace Vorn::Extensions::Vibrations
