// The status that a failed call ends the run with, wherever in the program it fails.
#pragma once

constexpr int failure_status = 1;
// A run whose dictionary could not be read ends with this, however its pop-up goes.
constexpr int dictionary_failure_status = 255;
