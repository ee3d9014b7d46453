// The host tells its members its arena size in a message of our own, and a client shows that
// arena whole whatever its own settings name.
#include <cstring>

#include "net/net.h"
#include "support/GameFixture.h"
#include "support/SpySession.h"

namespace {
// The arena messages among the messages sent to all, as width x height.
std::vector<std::pair<int, int>> ArenasSent(const TSpySession& s) {
  std::vector<std::pair<int, int>> sizes;
  for (const std::vector<uint8_t>& m : s.ToAll)
    if (m.size() >= 10 && m[0] == KindArena) sizes.push_back({m[8], m[9]});
  return sizes;
}
}  // namespace

class ArenaSize : public GameFixture {
 protected:
  TSpySession session_;
};

TEST_F(ArenaSize, TheMessageIsOursAndAnOddOneChangesNothing) {
  EXPECT_EQ(BuildArenaMessage(21, 15),
            (std::vector<uint8_t>{2, 0, 0, 0, 2, 0, 0, 0, 21, 15, 0, 0, 0, 0}));
  struct TCase {
    std::vector<uint8_t> Message;
    bool Server;
    int Width, Height;  // HostArena afterwards
  } cases[] = {
      {BuildArenaMessage(21, 15), false, 21, 15},
      {BuildArenaMessage(50, 1), false, 50, 1},
      {BuildArenaMessage(21, 15), true, 0, 0},  // a server has its own
      {BuildArenaMessage(0, 15), false, 0, 0},
      {BuildArenaMessage(51, 15), false, 0, 0},
      {{2, 0, 0, 0, 1, 0, 0, 0, 21}, false, 0, 0},          // one byte of payload
      {{2, 0, 0, 0, 2, 0, 0, 0, 21}, false, 0, 0},          // two claimed, one delivered
      {{2, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}, false, 0, 0},  // a negative size
  };
  for (const TCase& c : cases) {
    HostArena = {};
    NetRole = c.Server ? TNetRole::Server : TNetRole::Client;
    ReceiveMessage({1, "host"}, c.Message.data(), c.Message.size());
    EXPECT_EQ(HostArena.Width, c.Width) << c.Message.size() << " " << c.Server;
    EXPECT_EQ(HostArena.Height, c.Height) << c.Message.size() << " " << c.Server;
  }
}

// A newcomer hears the size of the arena shown, or before the first round the one the
// settings will give; a round of another size is told again, one of the same size is not, and
// a server that told nobody sends only frames.
TEST_F(ArenaSize, AServerTellsItsMembersTheArenaOfEveryRound) {
  EnablePlayers(1);
  NetRole = TNetRole::Server;
  StartPlaying();
  EXPECT_TRUE(ArenasSent(session_).empty()) << "nobody to tell";
  Settings.ArenaWidth = 9;
  session_.OnAddPlayer({2, "Bob"});
  EXPECT_EQ(ArenasSent(session_), (std::vector<std::pair<int, int>>{{7, 7}})) << "the one shown";
  Waiting = true;
  WindowKeyPress(VK_RETURN);
  Waiting = true;
  WindowKeyPress(VK_RETURN);
  EXPECT_EQ(ArenasSent(session_), (std::vector<std::pair<int, int>>{{7, 7}, {9, 7}}));
  ResetGame();
  NetRole = TNetRole::Server;
  Settings.ArenaWidth = 60;
  Settings.ArenaHeight = 11;
  session_.OnAddPlayer({2, "Bob"});
  EXPECT_EQ(ArenasSent(session_).back(), (std::pair<int, int>{50, 11})) << "before a round";
}

// The client's window, surface and replay grid take the host's size at once when a round is
// up, and its next rounds keep it.
TEST_F(ArenaSize, AClientShowsTheHostsArenaWhateverItsOwnSettingsSay) {
  EnablePlayers(1);
  NetRole = TNetRole::Client;
  StartPlaying();
  ASSERT_EQ(nulls_.Window.SizedW, 7);
  std::vector<uint8_t> m = BuildArenaMessage(21, 15);
  ReceiveMessage({1, "host"}, m.data(), m.size());
  EXPECT_EQ(nulls_.Window.SizedW, 21);
  EXPECT_EQ(nulls_.Window.SizedH, 15);
  EXPECT_EQ(nulls_.Surface.SurfaceWidth(), 21 * 32);
  EXPECT_EQ(nulls_.Surface.SurfaceHeight(), 15 * 32);
  EXPECT_EQ(Arena.Width, 21) << "the replay's base grid";
  StartPlaying();
  EXPECT_EQ(Arena.Width, 21);
  EXPECT_EQ(Arena.Height, 15);
  EXPECT_EQ(nulls_.Window.SizedW, 21);
  ToggleClientRole();
  ToggleClientRole();  // a new session: its host will tell its own
  StartPlaying();
  EXPECT_EQ(Arena.Width, 7);
}
