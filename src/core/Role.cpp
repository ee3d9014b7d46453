/*
 * Holds the one network role, a local game until changed.
 */
#include "core/Role.h"

TNetRole NetRole = TNetRole::None;
