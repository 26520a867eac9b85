#include "platform/storage/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Platform::BrowserStorage {

void PersistSoon() {
#ifdef __EMSCRIPTEN__
  // The page owns the mirror (web/counterthrow-page.js): it runs one copy at a time, and one more if
  // a file changed while a copy was running. The copy is one IndexedDB transaction, so the stored
  // folder is always one the game wrote whole.
  EM_ASM({
    if (Module.ctPersist) Module.ctPersist();
  });
#endif
}

}  // namespace Platform::BrowserStorage
