// Names of the calls whose failures are reported in perror's words: the lookup's allocations,
// start-up's default path, and the opening of the dictionary, which the event loop reports.
#pragma once

constexpr char malloc_call[] = "malloc";
constexpr char fopen_call[] = "fopen";
