// A client whose own settings name a smaller arena than its host's, each on a desktop of its
// own: the client's window shows the host's arena whole, pixel for pixel as the host shows it.
#include "xplay/XPlayFixture.h"

TEST_F(XPlay, AFifteenByElevenClientShowsTheTwentyOneByFifteenHostsArenaPixelForPixel) {
  TGameCopy& server = Machine("Ann");
  TGameCopy& client = Machine("Bob");
  ASSERT_EQ(server.Settings.ArenaWidth, 21) << "the shipped arena";
  ASSERT_EQ(server.Settings.ArenaHeight, 15);
  client.Settings.ArenaWidth = 15;
  client.Settings.ArenaHeight = 11;
  ASSERT_TRUE(server.Start(port_, {"--server"}));
  ASSERT_TRUE(server.DismissNotice());
  ASSERT_TRUE(client.Start(port_, {"--client"}));
  ASSERT_TRUE(WaitFor([&] { return client.Title() == "OrbaFulm \u2014 client, Bob"; }, 8000));
  ASSERT_TRUE(server.DismissNotice()) << "Bob's notice, before the round";
  ASSERT_TRUE(client.DismissNotice());
  server.StartRound();
  client.StartRound();
  ASSERT_TRUE(WaitFor([&] { return client.WindowSize() == server.WindowSize(); }, 5000))
      << "the client's window is the server's size: " << client.WindowSize().first << " x "
      << client.WindowSize().second << " against " << server.WindowSize().first << " x "
      << server.WindowSize().second;
  EXPECT_EQ(client.WindowSize().first, 21 * TGameCopy::CellPixels);

  std::this_thread::sleep_for(std::chrono::seconds(1));
  server.Activate();
  const auto away = SwitchAway(server);  // the server stops; the client keeps its last frame
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const TPicture shown = server.Arena(21, 15);
  ASSERT_FALSE(shown.Empty());
  EXPECT_GT(shown.Colours(20), 10) << "an arena is drawn";
  const TPicture replayed = client.Arena(21, 15);
  EXPECT_EQ(shown.DifferentPixels(replayed), 0) << "the client shows the whole arena as the server";
}
