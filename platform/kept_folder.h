// A folder whose files outlive the program: on the desktop every folder
// does; in the browser it lives in the page's IndexedDB storage (Emscripten's
// IDBFS), read in once at start and written back after each change.
#pragma once
#include <string>

// Makes folder the kept one and fills it with what the last visit left;
// returns when that is done. Call once, before the folder is read. In the
// browser the page has read it in before the program started
// (kept_folder.js: the settings folder under the page's home folder).
void KeepFolderBetweenRuns(const std::string& folder);
// Writes the kept folder's files to the lasting storage; at once on the
// desktop, in the background in the browser.
void StoreKeptFolder();
