// A session with a password: only members that hold its key are let in, and a member that
// holds it joins only a host that proves it holds it too.
#include "SessionFixture.h"
#include "net/enet/SessionKey.h"

namespace {
// The keys of the passwords of the table, made once (each takes a while, on purpose).
const std::string& KeyOf(const std::string& password) {
  static std::map<std::string, std::string> keys;
  auto it = keys.find(password);
  if (it == keys.end()) it = keys.emplace(password, SessionKeyOf(password)).first;
  return it->second;
}
}  // namespace

TEST(SessionKey, APasswordGivesAKeyThatNeverShowsIt) {
  const std::string key = SessionKeyOf("swordfish");
  EXPECT_TRUE(IsSessionKey(key));
  EXPECT_EQ(key, SessionKeyOf("swordfish"));
  EXPECT_NE(key, SessionKeyOf("swordfisH"));
  EXPECT_EQ(key.find("swordfish"), std::string::npos);
  EXPECT_EQ(SessionKeyOf(""), "") << "no password, no key";
  EXPECT_FALSE(IsSessionKey("swordfish"));
}

using Password = SessionFixture;

TEST_F(Password, OnlyAMemberWithTheKeyJoinsAndOnlyAHostWithItIsJoined) {
  struct TCase {
    const char* What;
    std::string Host, Member;  // the passwords of each side
    const char* Refusal;       // a part of the join's error; nothing: it joins
  } cases[] = {
      {"no password anywhere", "", "", nullptr},
      {"the same password", "swordfish", "swordfish", nullptr},
      {"a stranger without it", "swordfish", "", "asks for a password"},
      {"a stranger with another", "swordfish", "tuna", "not the session's"},
      {"a host without it, as a fake host is", "", "swordfish", "not the host you meant"},
  };
  for (const TCase& c : cases) {
    machines_.clear();
    TMachine& host = AddMachine();
    host.Session.SessionKey = [&] { return KeyOf(c.Host); };
    host.Session.Open("Night", "Ann", true);
    TMachine& bob = AddMachine();
    bob.Session.SessionKey = [&] { return KeyOf(c.Member); };
    if (!c.Refusal) {
      ASSERT_NO_THROW(bob.Session.Open("Night", "Bob", false)) << c.What;
      EXPECT_TRUE(PumpUntil([&] { return host.Added.size() == 2; })) << c.What;
      continue;
    }
    try {
      bob.Session.Open("Night", "Bob", false);
      ADD_FAILURE() << c.What << " joins";
    } catch (const TNetError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Refusal), std::string::npos)
          << c.What << ": " << e.what();
    }
    EXPECT_FALSE(bob.Session.IsOpen()) << c.What;
    Settle();
    if (c.Host.empty()) continue;  // a fake host lets in whoever comes: the member left it
    EXPECT_EQ(host.Added, std::vector<std::string>{"Ann"}) << c.What << ": nobody came in";
  }
}
