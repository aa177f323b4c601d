#include "kept_folder.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

bool mounted = false;

}  // namespace

// The storage answers only asynchronously, so the page reads the folder in
// before the program starts (kept_folder.js); here it is only checked that
// the folder asked for is that one.
void KeepFolderBetweenRuns(const std::string& folder) {
    mounted = EM_ASM_INT({ return Module.yulehopKeptFolder === UTF8ToString($0) ? 1 : 0; }, folder.c_str()) != 0;
    if (!mounted)
        EM_ASM({ console.warn("yulehop: the settings will not be kept: " + UTF8ToString($0) + " is not the kept folder"); },
               folder.c_str());
}

void StoreKeptFolder() {
    if (!mounted) return;
    EM_ASM({
        FS.syncfs(false, function(error) {
            if (error) console.warn("yulehop: the settings cannot be kept: " + error);
            else Module.yulehopKeptFolderStores = (Module.yulehopKeptFolderStores || 0) + 1;
        });
    });
}

#else

void KeepFolderBetweenRuns(const std::string&) {}
void StoreKeptFolder() {}

#endif
