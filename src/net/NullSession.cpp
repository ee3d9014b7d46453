/*
 * Provides the do-nothing session that the global pointer holds from start-up, so code that sends
 * or searches before a real session exists still has an object to call.
 */
#include "net/NullSession.h"

namespace {
// A search that nobody answers.
class TNullSearch : public ISessionSearch {
 public:
  void Ask(const std::string&, const std::string&) override {}
  std::vector<TFoundSession> Collect() override { return {}; }
};

TNullSession StartupSession;
}  // namespace

ISession* Session = &StartupSession;

void UseNullSession() {
  StartupSession.Close();
  Session = &StartupSession;
}

std::unique_ptr<ISessionSearch> TNullSession::NewSearch() const {
  return std::make_unique<TNullSearch>();
}
