#include "shell/shell.h"

#include "shell/program.h"

int main() {
    Program program;
    RunProgram(program);
    return 0;
}
