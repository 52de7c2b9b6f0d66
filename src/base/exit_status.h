// The status that a failed call ends the run with, wherever in the program it fails.
#pragma once

constexpr int failure_status = 1;
