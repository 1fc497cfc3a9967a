#pragma once

namespace engine {

// In a browser the data directory is a copy in memory of what the page keeps in IndexedDB
// (mounted before the game starts, platform/web/pre.js). These keep the two in step; elsewhere
// they do nothing.

// Asks the page to write the data directory back to IndexedDB: called after every file the
// game replaced or deleted there, so that closing the tab loses nothing that was saved. Writes
// asked for while one is under way are made together once it ends.
void PersistDataDirectory();

// Whether this tab holds the page's lock on the saves (the Web Locks API, taken before the game
// starts). False only when another tab of the same profile plays already; true outside a browser.
bool BrowserTabHoldsSaves();

}  // namespace engine
