// Names of the calls whose failures the lookup, and start-up for its default path, report
// through perror.
#pragma once

constexpr char malloc_call[] = "malloc";
constexpr char fopen_call[] = "fopen";
