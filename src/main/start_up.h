// Options, locale, dictionary path, then the pop-up and its event loop.
#pragma once

[[noreturn]] void run_quillpop(int argc, char *argv[]);
