// Waits on the X connection and decides the pop-up's life.
#pragma once
#include "main/popup_state.h"

constexpr int idle_timeout_s = 3;
constexpr int selection_buffer_bytes = 8192;

[[noreturn]] void run_event_loop(PopupState &state);
