// Writing the built dictionary: a temporary file beside the target, renamed over it when whole.
#pragma once
#include <string>
#include <vector>

#include "dict/output/line_set.h"

// Reports an output that is one of the inputs, that exists and is not a regular file, or that
// is a symbolic link the kernel's fs.protected_symlinks would not follow (one of another user
// in a sticky folder that everyone may write), and returns false. A link that may be followed
// counts as the file it leads to.
bool check_output(const std::string &path, const std::vector<InputFile> &inputs);
// Checks the output as check_output does, then writes through the links it resolved, keeping
// the mode and, where allowed, the owner of a file it replaces. Reports a failure, naming the
// file, and leaves no file behind, even when a signal or the file size limit ends the writing.
bool write_dictionary(const std::string &path, const std::vector<std::string> &lines,
                      const std::vector<InputFile> &inputs);
