// Which host a join goes to when the search hears several: never one chosen in silence.
#include <gtest/gtest.h>
#include <netinet/in.h>

#include "net/enet/Discovery.h"

namespace {
// An answer for `session` from 192.0.2.`last`.
TFoundSession From(uint8_t last, const std::string& session = "Night") {
  // The address is put together in host order and then turned to network order: 7 gives
  // 0xC0000207, which is 192.0.2.7. Player and port are the same in each answer, so two hosts of
  // one session differ by address alone.
  return {session, "Ann", 1, htonl((192u << 24) | (2u << 8) | last), 26410};
}
uint32_t Address(uint8_t last) { return From(last).Host; }
}  // namespace

TEST(HostChoice, OneHostOfTheSessionIsJoinedAndSeveralAreRefusedUnlessOneWasTyped) {
  struct TCase {
    const char* What;
    std::vector<TFoundSession> Found;
    std::vector<uint32_t> Typed;
    std::optional<uint8_t> Joined;  // nothing: none yet; 0: refused
  } cases[] = {
      {"no answer", {}, {}, std::nullopt},
      {"another session only", {From(7, "Day")}, {}, std::nullopt},
      {"one host", {From(7), From(8, "Day")}, {}, 7},
      {"two hosts", {From(7), From(9)}, {}, 0},
      {"two hosts, one of them typed", {From(7), From(9)}, {Address(9)}, 9},
      {"two hosts, both typed", {From(7), From(9)}, {Address(7), Address(9)}, 0},
      {"two hosts, another typed", {From(7), From(9)}, {Address(5)}, 0},
  };
  for (const TCase& c : cases) {
    // An empty Joined does not equal 0, so rows that expect no host yet go past this branch. No
    // answer in the table ends in .0, which leaves 0 free to mean refused.
    if (c.Joined == 0) {
      try {
        ChooseSessionHost(c.Found, "Night", c.Typed);
        ADD_FAILURE() << c.What << " is joined";
      } catch (const TNetError& e) {
        // Each refused row finds hosts 7 and 9, so the error has to list both with their ports and
        // name the option that settles the choice.
        const std::string text = e.what();
        EXPECT_NE(text.find("192.0.2.7:26410"), std::string::npos) << c.What << ": " << text;
        EXPECT_NE(text.find("192.0.2.9:26410"), std::string::npos) << c.What << ": " << text;
        EXPECT_NE(text.find("--host"), std::string::npos) << c.What << ": " << text;
      }
      continue;
    }
    std::optional<TFoundSession> host = ChooseSessionHost(c.Found, "Night", c.Typed);
    EXPECT_EQ(host.has_value(), c.Joined.has_value()) << c.What;
    // Compared only when both sides hold a host; the check above has already reported a mismatch.
    if (host && c.Joined) {
      EXPECT_EQ(host->Host, Address(*c.Joined)) << c.What;
    }
  }
}

TEST(HostChoice, AJoinWaitsALittleForASecondHostBeforeItGoes) {
  using namespace std::chrono;
  // Pick is handed the time, so the test moves it on without sleeping.
  const steady_clock::time_point t0 = steady_clock::now();
  THostChoice choice("Night", {});
  EXPECT_FALSE(choice.Pick({From(7)}, t0)) << "another host may be about to answer";
  EXPECT_THROW(choice.Pick({From(7), From(9)}, t0 + milliseconds(60)), TNetError);
  // A fresh choice whose only answer stays the same: still held back at t0, joined by 400 ms.
  THostChoice alone("Night", {});
  EXPECT_FALSE(alone.Pick({From(7)}, t0));
  EXPECT_EQ(alone.Pick({From(7)}, t0 + milliseconds(400))->Host, Address(7));
}
