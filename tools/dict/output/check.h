// Verifying a dictionary file against what the lookup needs of it.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dict/common/codeset.h"

enum class Fault {
    out_of_order,
    too_long,
    nul_byte,
    no_tab,
    invalid_in_codeset,
    control_in_headword
};

struct CheckProblem {
    int64_t line;  // from 1
    Fault fault;
    int64_t detail;  // the line's length (too_long) or the byte's position in it from 1
};

struct CheckResult {
    int64_t lines = 0;
    std::vector<CheckProblem> problems;
    std::string read_error;  // "line 3: Input/output error"; the file is not checked past it
};

// to_utf8 converts from the codeset the lines must be in. Of each line only what the lookup
// reads is looked at. False on a read error or a line past the tool's limit.
bool check_dictionary(FILE *file, Conversion &to_utf8, CheckResult &result);
std::string describe_problem(const CheckProblem &problem, const std::string &codeset);
