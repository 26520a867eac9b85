#include "platform/storage/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Platform::BrowserStorage {

void PersistSoon() {
#ifdef __EMSCRIPTEN__
  // The page owns the mirror (web/counterthrow-page.js): it runs one copy at a time, and one more if
  // a file changed while a copy was running. Each file goes into IndexedDB as one record holding the
  // whole file as it stood between two frames; a save is written beside its old copy and renamed
  // within one frame, so the stored save is always one the game finished writing.
  EM_ASM({
    if (Module.ctPersist) Module.ctPersist();
  });
#endif
}

}  // namespace Platform::BrowserStorage
