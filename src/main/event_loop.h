// Waits on the X connection and decides the pop-up's life.
#pragma once
#include "popup/popup_state.h"

[[noreturn]] void run_event_loop(PopupState &state);
