// The argument scan.
#include "main/command_line.h"

ArgumentScan scan_arguments(int argc, char *const argv[]) {
    ArgumentScan scan;
    bool path_mode = false;
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (argument[0] != '-') {
            if (path_mode) {
                scan.dictionary_path = argument;
            } else {
                ++scan.stray_arguments;
            }
            continue;
        }
        // Only the letter after the minus sign counts: -help is -h, -debug is -d.
        switch (argument[1]) {
            case 'd':
                path_mode = true;
                break;
            case 'v':
                scan.action = StartAction::version;
                return scan;
            default:
                scan.action = StartAction::usage;
                return scan;
        }
    }
    return scan;
}
