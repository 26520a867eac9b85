#pragma once
// The "Loading" overlay scene shown while the primary scene changes. Its load is the plain one.
#include "frame/SceneBase.h"

namespace Project {
class LoadingScene : public SceneBase {};
}  // namespace Project
