// Writing the built dictionary: a temporary file beside the target, renamed over it when whole.
#pragma once
#include <string>
#include <vector>

#include "dict/line_set.h"

// Reports an output that is one of the inputs or that exists and is not a regular file, and
// returns false. A symbolic link counts as the file it leads to.
bool check_output(const std::string &path, const std::vector<InputFile> &inputs);
// Writes through a symbolic link, keeps the mode and, where allowed, the owner of a file it
// replaces. Reports a failure, naming the file, and leaves no file behind, even when a signal
// ends the run.
bool write_dictionary(const std::string &path, const std::vector<std::string> &lines);
