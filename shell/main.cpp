#include "shell/shell.h"

int main() {
    RunProgram();
    return 0;
}
