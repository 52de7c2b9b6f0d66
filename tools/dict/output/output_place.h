// Where the output is written: its folder held open, reached one folder at a time, links
// followed only as the kernel's fs.protected_symlinks would follow them.
#pragma once
#include <sys/stat.h>

#include <string>

struct OutputPlace {
    int folder = -1;
    std::string name;
    bool exists = false;
    struct stat status = {};  // of the file it replaces, when it exists
};

// Resolves each folder of the path and each link met on the way once, through folders held
// open, so that nobody can swap a link between its check and the step through it. fault tells
// why when false.
bool find_place(const std::string &path, OutputPlace &place, std::string &fault);
void close_place(OutputPlace &place);
