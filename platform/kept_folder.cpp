#include "kept_folder.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

bool mounted = false;

}  // namespace

// The storage answers asynchronously; the program waits for it with
// emscripten_sleep, which lets the page run meanwhile (ASYNCIFY).
void KeepFolderBetweenRuns(const std::string& folder) {
    if (mounted) return;
    int started = EM_ASM_INT(
        {
            var folder = UTF8ToString($0);
            try {
                FS.mkdirTree(folder);
                FS.mount(IDBFS, {}, folder);
            } catch (e) {
                console.warn("yulehop: the settings will not be kept: " + e);
                return 0;
            }
            Module.yulehopKeptFolderReady = false;
            FS.syncfs(true, function(error) {
                if (error) console.warn("yulehop: the kept settings cannot be read: " + error);
                Module.yulehopKeptFolderReady = true;
            });
            return 1;
        },
        folder.c_str());
    if (!started) return;
    mounted = true;
    while (!EM_ASM_INT({ return Module.yulehopKeptFolderReady ? 1 : 0; })) emscripten_sleep(5);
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
