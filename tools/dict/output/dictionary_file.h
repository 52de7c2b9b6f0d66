// Writing the built dictionary: a temporary file beside the target, renamed over it when whole.
#pragma once
#include <string>
#include <vector>

#include "dict/output/line_set.h"

// Reports an output that is one of the inputs, that exists and is not a regular file, or whose
// path holds a symbolic link the kernel's fs.protected_symlinks would not follow (one of
// another user in a sticky folder that everyone may write), and returns -1; else returns the
// folder that holds it, open, for files made beside it. A link that may be followed counts as
// the file it leads to.
int open_output_folder(const std::string &path, const std::vector<InputFile> &inputs);
// Checks the output as open_output_folder does, then writes the set's sorted lines and runs
// through the links it resolved, each line once, keeping the mode and, where allowed, the owner
// of a file it replaces, and counts what it wrote in the set. Reports a failure, naming the
// file, and leaves no file behind, even when a signal or the file size limit ends the writing.
bool write_dictionary(const std::string &path, LineSet &set);
