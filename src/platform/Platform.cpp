#include "platform/Platform.h"

namespace {
TNullPlatform StartupNulls;
}

TPlatform Platform = {&StartupNulls.Surface, &StartupNulls.Images, &StartupNulls.Sound,
                      &StartupNulls.Timer,   &StartupNulls.Window, &StartupNulls.Session,
                      &StartupNulls.Chat};

void UseStartupPlatform() { StartupNulls.Install(); }

void TNullSession::Open(const std::string& s, const std::string& p, bool create) {
  Opens.push_back({s, p, create});
  open_ = FailOpen.empty();
  if (!open_) throw TNetError(FailOpen);
}

void TNullPlatform::Install() {
  Platform = {&Surface, &Images, &Sound, &Timer, &Window, &Session, &Chat};
}
