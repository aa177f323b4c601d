// A stand-in for the game's end of a run, for the settings tests to kill at
// any moment: reads settings.ini, switches the window's width between 1000
// and 1200 and stores it as the game does, again and again until killed
// (or, with a count, that many times).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/settings.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: settings_writer PATH [COUNT]\n");
        return 2;
    }
    const std::string path = argv[1];
    long count = argc > 2 ? std::strtol(argv[2], nullptr, 10) : -1;
    for (long i = 0; count < 0 || i < count; ++i) {
        std::string warning, note, error;
        Settings settings = ReadSettings(path, warning);
        settings.choices.window.width = settings.choices.window.width == 1000 ? 1200 : 1000;
        if (!StoreSettings(path, settings, !warning.empty(), note, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
