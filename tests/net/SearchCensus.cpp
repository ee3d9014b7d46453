// A search's answer counts players and watchers apart for an asker of this build, and stays
// what it always was for an older one, both ways.
#include <netinet/in.h>

#include <chrono>
#include <thread>

#include "SessionFixture.h"
#include "net/enet/Discovery.h"
#include "support/RawPeer.h"

namespace {
// The answer to `question` that the host at the fixture's port sends back, once it came.
std::vector<uint8_t> AnswerTo(TUdp& asker, uint16_t port, const std::vector<uint8_t>& question,
                              const std::function<void()>& pump) {
  uint8_t d[600];
  for (int tries = 0; tries < 300; ++tries) {
    if (tries % 50 == 0) asker.SendTo(port, question);
    pump();
    ENetAddress from;
    ENetBuffer b{d, sizeof d};
    const int n = enet_socket_receive(asker.Socket, &from, &b, 1);
    if (n > 0) return {d, d + n};
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return {};
}
}  // namespace

TEST(SearchCensus, AnswersOfBothFormsReadBackAndBrokenOnesAreRefused) {
  const std::vector<uint8_t> old = DiscoveryReply("Night", "Ann", 3);
  const std::vector<uint8_t> counted = DiscoveryReply("Night", "Ann", TSessionCensus{2, 1});
  const std::vector<uint8_t> oldBytes = {'O', 'F', 'U', 'L', 1,   '!', 5,   'N', 'i',
                                         'g', 'h', 't', 3,   'A', 'n', 'n', 3};
  EXPECT_EQ(old, oldBytes) << "an older joiner reads the answer it always read";
  auto o = ParseDiscoveryReply(old.data(), old.size());
  ASSERT_TRUE(o);
  EXPECT_EQ(o->Members, 3);
  EXPECT_EQ(o->Watching, 0);
  auto c = ParseDiscoveryReply(counted.data(), counted.size());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Name, "Night");
  EXPECT_EQ(c->HostName, "Ann");
  EXPECT_EQ(c->Members, 2);
  EXPECT_EQ(c->Watching, 1);
  for (size_t cut = 0; cut < counted.size(); ++cut)
    EXPECT_FALSE(ParseDiscoveryReply(counted.data(), cut)) << cut << " bytes";
  std::vector<uint8_t> longer = counted;
  longer.push_back(0);
  EXPECT_FALSE(ParseDiscoveryReply(longer.data(), longer.size()));
  std::vector<uint8_t> future = counted;
  future[4] = 3;
  EXPECT_FALSE(ParseDiscoveryReply(future.data(), future.size()));
}

using SearchCensusHost = SessionFixture;

// A host counts with its census for a question of this build, and answers an older question
// (its padding all zero) with the machines in, as before.
TEST_F(SearchCensusHost, AnswersEachAskerInTheFormItReads) {
  TMachine& host = Host();
  Member("Bob");
  ASSERT_TRUE(PumpUntil([&] { return host.Added.size() == 2; }));
  host.Session.Census = [](int machines) { return TSessionCensus{machines - 1, 1}; };
  auto pump = [&] { PumpAllBut(nullptr); };
  std::vector<uint8_t> olderQuestion = DiscoveryRequest();
  std::fill(olderQuestion.begin() + 6, olderQuestion.end(), 0);
  EXPECT_FALSE(AsksForCensus(olderQuestion.data(), olderQuestion.size()));
  TUdp older, newer;
  EXPECT_EQ(AnswerTo(older, port_, olderQuestion, pump), DiscoveryReply("Night", "Ann", 2));
  const std::vector<uint8_t> answer = AnswerTo(newer, port_, DiscoveryRequest(), pump);
  auto found = ParseDiscoveryReply(answer.data(), answer.size());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Members, 1);
  EXPECT_EQ(found->Watching, 1);
}
