// Entry point of quillpop.
#include "main/start_up.h"

int main(int argc, char *argv[]) {
    run_quillpop(argc, argv);
}
