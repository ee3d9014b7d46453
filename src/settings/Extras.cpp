/*
 * Holds the program's one extras record and resets it by assigning a default-built one.
 */
#include "settings/Extras.h"

TExtras Extras;

void ResetExtras() { Extras = TExtras{}; }
