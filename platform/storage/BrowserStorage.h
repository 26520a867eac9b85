#pragma once
// The data folder of the browser build lives in memory and is mirrored to the browser's persistent
// storage (IndexedDB) by the page. A file written whole (a save, the preferences) asks for the mirror
// to be brought up to date now rather than at the page's next periodic copy, so a player who closes
// the tab right after a save keeps it. Elsewhere this does nothing: the file system is the storage.
namespace Platform::BrowserStorage {

void PersistSoon();

}  // namespace Platform::BrowserStorage
