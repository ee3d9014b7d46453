/*
 * Points the global Platform at null pieces of static lifetime, so its pointers are usable from
 * the start.
 */
#include "platform/Platform.h"

namespace {
TNullPlatform StartupNulls;
}

TPlatform Platform = {&StartupNulls.Surface, &StartupNulls.Images, &StartupNulls.Sound,
                      &StartupNulls.Timer,   &StartupNulls.Window, &StartupNulls.Chat};

void UseStartupPlatform() { StartupNulls.Install(); }

// Platform only borrows these addresses, so this object must outlive their use.
void TNullPlatform::Install() { Platform = {&Surface, &Images, &Sound, &Timer, &Window, &Chat}; }
