// The override-redirect pop-up window, its face and the one selection request.
#pragma once
#include "popup/popup_state.h"

void set_up_popup(PopupState &state, int argc, char *argv[]);
