#pragma once
// What a host allows the peers at its game port, so that no peer can fill its seats, flood it
// or make it send more than it was sent: each kind of message no larger than a sound one can
// be, a budget of messages and bytes a second for every member, a few chat lines a second, and
// a few answers a second to whoever searches.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

using TGuardClock = std::chrono::steady_clock;

inline constexpr int HelloWithinMs = 2000;         // a peer that has not said hello by then goes
inline constexpr int WaitingPerAddress = 4;        // peers of one address without a hello yet
inline constexpr size_t HostSeats = 16;            // four players, spectators and one seat spare
inline constexpr size_t MemberRecordBytes = 1024;  // the largest record a member has reason to send
// Answers to the searches of one address: a search asks every quarter of a second, at the
// broadcast and the typed addresses both.
inline constexpr int AnswersPerSourceEachSecond = 8;

// What becomes of a member's message.
enum class TVerdict {
  Pass,  // relayed and delivered
  Skip,  // over the member's budget: dropped
  Drop,  // larger than its kind can be: the member is dropped
};

// A message's kind, its first four bytes; ~0 when it is shorter.
uint32_t MessageKind(const std::vector<uint8_t>& message);
// The largest message of its kind (the first four bytes) that a member may send.
size_t MemberMessageLimit(const std::vector<uint8_t>& message);

// One member's messages, judged as they come: a pace of messages and bytes a second with room
// for a burst of a few seconds of it, and a few chat lines in the current second.
class TMemberBudget {
 public:
  // The verdict on a message of member `name`; `notice` is set, once per member and cause,
  // when a message is first skipped.
  TVerdict Judge(const std::vector<uint8_t>& message, const std::string& name,
                 TGuardClock::time_point now, std::string& notice);

 private:
  void Refill(TGuardClock::time_point now);

  TGuardClock::time_point window_{};  // when the current second of chat began
  int chatLines_ = 0;
  TGuardClock::time_point filled_{};  // when the room was last grown
  double messageRoom_ = 0, byteRoom_ = 0;  // what may still come now
  bool toldBudget_ = false, toldChat_ = false;
};

// Answers to searches: a few a second to each source, and a bound for all of them together.
class TAnswerLimiter {
 public:
  // Whether a question of `questionBytes` from `source` gets an answer of `answerBytes`.
  bool MayAnswer(uint32_t source, size_t questionBytes, size_t answerBytes,
                 TGuardClock::time_point now);

 private:
  TGuardClock::time_point window_{};
  std::map<uint32_t, int> bySource_;  // answers this second (cleared every second)
  int all_ = 0;
};

// `wanted`, or when `taken` says it is taken, the first free of "wanted (2)", "wanted (3)"...,
// never longer than a record's 255 bytes.
std::string UnusedName(const std::string& wanted,
                       const std::function<bool(const std::string&)>& taken);
