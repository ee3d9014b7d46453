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
  ASSERT_TRUE(
      WaitFor([&] { return client.WindowSize().first == 21 * TGameCopy::CellPixels; }, 5000))
      << "the client's window took the host's arena: " << client.WindowSize().first;
  EXPECT_EQ(client.WindowSize(), server.WindowSize()) << "the client's window is the server's size";

  TPicture shown;
  EXPECT_EQ(DifferenceOnceStopped(server, client, 21, 15, shown), 0)
      << "the client shows the whole arena as the server does";
  EXPECT_GT(shown.Colours(20), 10) << "an arena is drawn";
}
