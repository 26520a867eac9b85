#include "services/AdWrapper.h"

namespace Project {

AdWrapper& AdWrapper::Instance() {
  static AdWrapper instance;
  return instance;
}

Platform::Routine AdWrapper::Initialize() {
  _isInitialized = true;
  co_return;
}

}  // namespace Project
