// The argument scan: pure, no locale or X calls.
#pragma once
#include <cstdint>

enum class StartAction { run, usage, version };

struct ArgumentScan {
    StartAction action = StartAction::run;
    int32_t stray_arguments = 0;  // plain arguments before any -d; each earns one usage text
    const char *dictionary_path = nullptr;  // the last plain argument after -d, not copied
};

ArgumentScan scan_arguments(int argc, char *const argv[]);
