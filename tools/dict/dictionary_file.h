// Writing the built dictionary: a temporary file beside the target, renamed over it when whole.
#pragma once
#include <string>
#include <vector>

// Reports a failure, naming the file, and leaves no file behind.
bool write_dictionary(const std::string &path, const std::vector<std::string> &lines);
