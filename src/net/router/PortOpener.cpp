#include "net/router/PortOpener.h"

#include <algorithm>

namespace {
using Clock = std::chrono::steady_clock;
using S = TInternetState::TStage;
// The lease is renewed when half of it is over, so one lost renewal still leaves time.
constexpr uint32_t RenewalsPerLease = 2;
}  // namespace

TPortOpener::TPortOpener(TPortRequest request, TChanged changed, TProtocols protocols, TStun stun)
    : request_(std::move(request)),
      changed_(std::move(changed)),
      protocols_(std::move(protocols)),
      stun_(std::move(stun)) {
  state_.Port = request_.Port;
  worker_ = std::thread([this] { Work(); });
}

TPortOpener::~TPortOpener() {
  Stop();
  worker_.join();
}

void TPortOpener::Stop() {
  std::lock_guard lock(mutex_);
  stop_ = true;
  wake_.notify_all();
}

TInternetState TPortOpener::State() const {
  std::lock_guard lock(mutex_);
  return state_;
}

// The worker: open, tell, keep, take back.
void TPortOpener::Work() {
  std::vector<std::unique_ptr<IRouterProtocol>> ways = protocols_();
  Publish(state_);
  TInternetState found;
  found.Port = request_.Port;
  IRouterProtocol* mapped = Open(ways, found.Port);
  found.Stage = mapped ? S::Opened : S::Refused;
  found.Way = mapped ? mapped->Name() : "";
  FindAddress(mapped, found);
  Publish(found);
  if (mapped)
    KeepUntilStopped(*mapped);
  else
    AwaitStop();  // "not opened" stands as long as the session
  found.Stage = S::Closed;
  Publish(found);
  ended_ = true;
}

// Tries each way in turn within the budget; the way that opened the port, whose router port
// goes into `port`, or nullptr.
IRouterProtocol* TPortOpener::Open(std::vector<std::unique_ptr<IRouterProtocol>>& ways,
                                   uint16_t& port) {
  const Clock::time_point until = Clock::now() + request_.Budget;
  for (auto& way : ways) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0 || StopComesWithin(std::chrono::milliseconds(0))) break;
    if (const uint16_t opened = way->Map(request_.Port, request_.LeaseSeconds, left)) {
      port = opened;
      return way.get();
    }
  }
  return nullptr;
}

// The router's address when it is one friends can reach (a router behind another router
// says a private one); else the STUN server's, if one is named.
void TPortOpener::FindAddress(const IRouterProtocol* mapped, TInternetState& found) {
  const uint32_t router = mapped ? mapped->ExternalAddress() : 0;
  if (router && !IsUnreachableFromInternet(router)) {
    found.Address = router, found.AddressFrom = "router";
    return;
  }
  if (request_.StunServer.empty() || StopComesWithin(std::chrono::milliseconds(0))) return;
  const uint32_t seen = stun_(request_.StunServer, request_.StunBudget);
  if (seen && !IsUnreachableFromInternet(seen)) found.Address = seen, found.AddressFrom = "STUN";
}

// Renews the lease on time until the session ends, then takes the mapping back.
void TPortOpener::KeepUntilStopped(IRouterProtocol& way) {
  const auto renewEvery = std::chrono::milliseconds(
      std::max<uint32_t>(request_.LeaseSeconds * 1000 / RenewalsPerLease, 1));
  while (!StopComesWithin(renewEvery))
    way.Map(request_.Port, request_.LeaseSeconds, request_.Budget);
  way.Unmap(State().Port);
}

// Waits up to `wait` for Stop; true once it came.
bool TPortOpener::StopComesWithin(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  return wake_.wait_for(lock, wait, [this] { return stop_; });
}

void TPortOpener::AwaitStop() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return stop_; });
}

void TPortOpener::Publish(const TInternetState& state) {
  {
    std::lock_guard lock(mutex_);
    state_ = state;
  }
  if (changed_) changed_(state);
}

void TPortKeeper::Follow(bool wanted, const TPortRequest& request, TPortOpener::TChanged changed) {
  std::erase_if(stopping_, [](const auto& opener) { return opener->Ended(); });
  if (wanted == Holding()) return;
  if (wanted) {
    current_ = std::make_unique<TPortOpener>(request, std::move(changed), protocols_);
    return;
  }
  last_ = current_->State();
  current_->Stop();
  stopping_.push_back(std::move(current_));
}

TInternetState TPortKeeper::Last() const { return current_ ? current_->State() : last_; }
