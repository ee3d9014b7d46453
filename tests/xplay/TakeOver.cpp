// A client that leaves, comes back in the same match and leaves again in its next round, as
// separate copies of the game on desktops of their own: the server's computer steers its
// player each time it has gone.
#include <cstdlib>

#include "xplay/XPlayFixture.h"

namespace {
// Short fuses: a round ends soon when the server's player stands on its bomb.
constexpr int ShortFuse = 60;

// How far (in pixels, across and down) slot 1 went in a replay from its spot at frame `from`.
int Travel(const TReplay& replay, size_t from) {
  int farthest = 0;
  const TSpot first = TGameCopy::SpotIn(replay, 1, from);
  for (size_t f = from; f < replay.Frames.size(); ++f) {
    const TSpot at = TGameCopy::SpotIn(replay, 1, f);
    farthest = std::max(farthest, std::abs(at.X - first.X) + std::abs(at.Y - first.Y));
  }
  return farthest;
}
// How long a walk or a stand is looked at: three quarters of a second at 60 frames a second.
constexpr size_t LookFrames = 45;
// A walk of a whole cell: more than a player that was let go slides on to its cell's edge.
constexpr int Walked = TGameCopy::CellPixels;

// What Bob does once he is back, one way per trial (each a new match).
enum class TBack {
  Steers,      // Start and Enter, and he walks in the next round
  OnlyJoins,   // no Start and Enter: he never sends a key
  StandsStill  // Start and Enter (his keys go, all up), and he never presses one
};
constexpr TBack Trials[] = {TBack::Steers, TBack::OnlyJoins, TBack::StandsStill};
constexpr const char* TrialNames[] = {"walks", "only joins", "stands still"};
// How long the computer may take to move the player once its member has gone.
constexpr int TakeOverMs = 5000;

class XPlayTakeOver : public XPlay {
 protected:
  // Bob joins in the round from the command line, then Start and Enter as a client does
  // (unless `start` is false).
  ::testing::AssertionResult Join(TGameCopy& client, bool start = true) {
    if (!client.Start(port_, {"--client"})) return ::testing::AssertionFailure() << "no window";
    if (!WaitFor([&] { return client.Title() == "OrbaFulm \u2014 client, Bob"; }, 8000))
      return ::testing::AssertionFailure() << "not joined: " << client.Title();
    client.DismissNotice();
    if (start) client.StartRound();
    return ::testing::AssertionSuccess();
  }
  // Bob walks up for three quarters of a second: whether slot 1 walked a cell on the server.
  static bool Steer(const TGameCopy& server, const TGameCopy& client) {
    const size_t from = server.Replay().Frames.size();
    client.KeyDown("w");
    server.WaitFrames(LookFrames);
    client.KeyUp("w");
    return Travel(server.Replay(), from) >= Walked;
  }
  // Slot 1 stays where it is for three quarters of a second: nobody walks it.
  static bool Stands(const TGameCopy& server) {
    const size_t from = server.Replay().Frames.size();
    server.WaitFrames(LookFrames);
    return Travel(server.Replay(), from) < Walked;
  }
  // Bob closes his game: the milliseconds until the computer walked slot 1 a cell, or -1 if it
  // never did.
  static long long Leave(const TGameCopy& server, TGameCopy& client) {
    client.Stop();
    const size_t left = server.Replay().Frames.size();
    const auto since = std::chrono::steady_clock::now();
    return WaitFor([&] { return Travel(server.Replay(), left) >= Walked; }, TakeOverMs)
               ? MsSince(since)
               : -1;
  }
  // The server's player lays a bomb and stands on it; Enter on both once the round is over.
  static bool NextRound(const TGameCopy& server, const TGameCopy& client) {
    server.Keys("ctrl");
    size_t frames = 0;
    WaitFor(  // the frames stop at the score screen, until Enter
        [&] {
          const size_t now = server.Replay().Frames.size();
          const bool still = now == frames;
          frames = now;
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          return still;
        },
        15000);
    server.Keys("Return");
    client.Keys("Return");
    return WaitFor([&] { return server.Replay().Rounds.size() >= 2; }, 3000);
  }
};
}  // namespace

TEST_F(XPlayTakeOver, TheComputerSteersAPlayerWhoseMemberLeftRejoinedAndLeftAgain) {
  TGameCopy& server = Machine("Ann");
  TGameCopy& client = Machine("Bob");
  for (TGameCopy* copy : {&server, &client}) ServerAndClientSlots(copy->Settings, copy == &server);
  server.Settings.BombTime = ShortFuse;
  int held = 0;
  for (TBack back : Trials) {
    const char* name = TrialNames[static_cast<int>(back)];
    SCOPED_TRACE(std::string("Bob, once back, ") + name);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(ServeARound(server));

    ASSERT_TRUE(Join(client));
    EXPECT_TRUE(Steer(server, client)) << "Bob's keys steer slot 1";
    const long long first = Leave(server, client);
    EXPECT_GE(first, 0) << "the computer took over after the first leave";
    ASSERT_TRUE(Join(
        client, back != TBack::OnlyJoins));  // the computer keeps the player until the next round
    ASSERT_TRUE(NextRound(server, client)) << "the next round began";
    if (back == TBack::Steers) {
      EXPECT_TRUE(Steer(server, client)) << "Bob has his player back";
    }
    if (back == TBack::StandsStill) {
      EXPECT_TRUE(Stands(server)) << "Bob has his player back";
    }
    const long long second = Leave(server, client);
    EXPECT_GE(second, 0) << "the computer took over after the second leave";
    held += second >= 0;
    std::printf(
        "xplay: Bob back and %s (%lld ms): the computer walked slot 1 a cell %lld ms after "
        "the first leave, %lld ms after the second\n",
        name, MsSince(start), first, second);
    server.Stop();
  }
  std::printf("xplay: the take-over held in %d of %zu trials\n", held, std::size(Trials));
}
