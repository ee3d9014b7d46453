#include "net/enet/HostGuard.h"

#include <algorithm>
#include <cstring>

#include "net/net.h"

namespace {
constexpr auto Second = std::chrono::seconds(1);
constexpr int MessagesPerSecond = 150;       // keys at every tick of 60 a second, and more
constexpr size_t BytesPerSecond = 16 << 10;  // all that, and a chat line at every tick
// What a member may send at once beyond that pace: after a lost packet ENet hands over every
// message held up behind it together, and a stall on a bad link may last a few seconds.
constexpr int BurstSeconds = 3;
constexpr int ChatLinesPerSecond = 4;        // faster than anyone types
constexpr size_t OwnKindBytes = 256;         // our own kinds and those of newer builds
constexpr int AnswersInAll = 64;             // many machines searching at once
constexpr size_t AnswerTimesQuestion = 3;    // an answer is never much larger than the question

// Starts a new second when the last one is over; whether it did.
bool Roll(TGuardClock::time_point& window, TGuardClock::time_point now) {
  if (now - window < Second) return false;
  window = now;
  return true;
}
}  // namespace

uint32_t MessageKind(const std::vector<uint8_t>& message) {
  uint32_t kind = ~0u;
  if (message.size() >= 4) std::memcpy(&kind, message.data(), 4);
  return kind;
}

size_t MemberMessageLimit(const std::vector<uint8_t>& message) {
  const uint32_t kind = MessageKind(message);
  // A member sends only key messages of the game kind: the frames are the host's.
  if (kind == KindGame) return MessageHeaderBytes + PlayerSlots + 4;
  if (kind == KindChat) return MessageHeaderBytes + ChatLineBytes + 4;
  return OwnKindBytes;
}

TVerdict TMemberBudget::Judge(const std::vector<uint8_t>& message, const std::string& name,
                              TGuardClock::time_point now, std::string& notice) {
  if (message.size() > MemberMessageLimit(message)) return TVerdict::Drop;
  if (Roll(window_, now)) chatLines_ = 0;
  Refill(now);
  if (messageRoom_ < 1 || byteRoom_ < static_cast<double>(message.size())) {
    if (!toldBudget_) notice = name + " sends more than a member may: the rest is dropped.";
    toldBudget_ = true;
    return TVerdict::Skip;
  }
  messageRoom_ -= 1;
  byteRoom_ -= static_cast<double>(message.size());
  if (MessageKind(message) == KindChat && ++chatLines_ > ChatLinesPerSecond) {
    if (!toldChat_) notice = name + " sends chat lines too fast: the rest are dropped.";
    toldChat_ = true;
    return TVerdict::Skip;
  }
  return TVerdict::Pass;
}

// The room grows at the budget's pace since the last message, up to a few seconds of it.
void TMemberBudget::Refill(TGuardClock::time_point now) {
  const double seconds =
      filled_ == TGuardClock::time_point{} ? BurstSeconds
                                          : std::chrono::duration<double>(now - filled_).count();
  filled_ = now;
  messageRoom_ = std::min<double>(messageRoom_ + seconds * MessagesPerSecond,
                                  BurstSeconds * MessagesPerSecond);
  byteRoom_ = std::min<double>(byteRoom_ + seconds * BytesPerSecond,
                               BurstSeconds * static_cast<double>(BytesPerSecond));
}

bool TAnswerLimiter::MayAnswer(uint32_t source, size_t questionBytes, size_t answerBytes,
                               TGuardClock::time_point now) {
  if (answerBytes > AnswerTimesQuestion * questionBytes) return false;
  if (Roll(window_, now)) bySource_.clear(), all_ = 0;
  if (all_ >= AnswersInAll) return false;
  int& answered = bySource_[source];
  if (answered >= AnswersPerSourceEachSecond) return false;
  ++answered, ++all_;
  return true;
}

std::string UnusedName(const std::string& wanted,
                       const std::function<bool(const std::string&)>& taken) {
  if (!taken(wanted)) return wanted;
  for (int n = 2;; ++n) {
    const std::string suffix = " (" + std::to_string(n) + ")";
    std::string name = wanted.substr(0, 255 - suffix.size()) + suffix;
    if (!taken(name)) return name;
  }
}
