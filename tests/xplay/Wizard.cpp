// Two machines that use only the Connect dialog, each on a desktop of its own: one creates the
// session, the other joins it; Game -> Start and Enter on both play one networked round.
#include "xplay/XPlayFixture.h"

namespace {
// The check box of item `row` of the Net Options menu holds a check mark (0 Is Client, 1 Is
// Server): its strokes are the only nearly black pixels of the row's first 26 columns.
bool Checked(const TPicture& menu, int row) {
  const int rowHeight = 22;  // Qt's Fusion menu item at the desktop's font
  return menu.DarkPixels(2, 2 + row * rowHeight, 26, rowHeight - 4) > 8;
}
}  // namespace

TEST_F(XPlay, TheConnectDialogAloneMakesANetworkedRound) {
  TGameCopy& server = Machine("Ann");
  TGameCopy& client = Machine("Bob");
  ASSERT_TRUE(server.Start(port_)) << "the server's window came up";
  ASSERT_TRUE(client.Start(port_)) << "the client's window came up";

  // The names typed into the dialog are not the settings' ("Xmas", "Ann", "Bob").
  ASSERT_NE(ConnectThroughWizard(server, true, "Night", "Anna"), "");
  ASSERT_TRUE(WaitFor([&] { return server.Title() == "OrbaFulm \u2014 server, Anna"; }, 5000))
      << "the created session checks Is Server: " << server.Title();
  ASSERT_NE(ConnectThroughWizard(client, false, "Night", "Bobby"), "");
  ASSERT_TRUE(WaitFor([&] { return client.Title() == "OrbaFulm \u2014 client, Bobby"; }, 8000))
      << "the joined session checks Is Client: " << client.Title() << " / " << client.ActiveTitle();
  ASSERT_TRUE(server.DismissNotice()) << "the join's notice on the server, outside a round";
  ASSERT_TRUE(client.DismissNotice());

  const TPicture serverMenu = server.NetMenu(), clientMenu = client.NetMenu();
  ASSERT_FALSE(serverMenu.Empty());
  ASSERT_FALSE(clientMenu.Empty());
  EXPECT_TRUE(Checked(serverMenu, 1) && !Checked(serverMenu, 0)) << "server: Is Server alone";
  EXPECT_TRUE(Checked(clientMenu, 0) && !Checked(clientMenu, 1)) << "client: Is Client alone";

  server.StartRound();
  client.StartRound();
  ASSERT_TRUE(WaitFor([&] { return client.WindowSize().first == 21 * 32; }, 5000))
      << "the client's window took the arena: " << client.WindowSize().first;
  TPicture shown;
  EXPECT_EQ(DifferenceOnceStopped(server, client, 21, 15, shown), 0)
      << "the client shows the server's round, pixel for pixel";
  EXPECT_GT(shown.Colours(20), 10) << "an arena is drawn";
}
