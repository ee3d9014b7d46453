// A member joining in the middle of a round, on two desktops: the server's player keeps the
// keyboard through the notice it brings.
#include "xplay/XPlayFixture.h"

namespace {
// The notice strip shows over the top of the arena: its paper colour is there.
bool StripShows(const TGameCopy& server) {
  return server.Arena(21, 15).Crop(0, 0, 21 * 32, 40).PixelsOf(255, 255, 225) > 1000;
}

// How long a key is held: 0.6 s at 60 frames a second, 36 pixels at the slow speed.
constexpr size_t HoldFrames = 36;

// An open arena where the players walk slowly: slot 0's way down and right stays free for
// the seconds the test looks.
void OpenArena(TGameSettings& s) {
  s.WoodCount = 0;
  s.InitialSpeed = 10;
}
}  // namespace

TEST_F(XPlay, AJoinInARoundLeavesTheServersKeysToItsPlayer) {
  TGameCopy& server = Machine("Ann");
  TGameCopy& client = Machine("Bob");
  for (TGameCopy* copy : {&server, &client}) {
    ServerAndClientSlots(copy->Settings, copy == &server);
    OpenArena(copy->Settings);
  }
  ASSERT_TRUE(ServeARound(server));
  const TSpot start = server.Spot(0);

  server.KeyDown("Down");  // held from before the join until after it
  ASSERT_TRUE(client.Start(port_, {"--client"}));
  ASSERT_TRUE(WaitFor([&] { return client.Title() == "OrbaFulm \u2014 client, Bob"; }, 8000))
      << "joined: " << client.Title();
  EXPECT_TRUE(WaitFor([&] { return StripShows(server); }, 2000))
      << "the server shows the notice in the strip over the arena";
  const TSpot atJoin = server.Spot(0);
  EXPECT_TRUE(server.WaitFrames(HoldFrames));
  const TSpot held = server.Spot(0);
  server.KeyUp("Down");
  EXPECT_TRUE(server.MainWindowActive()) << "no box took the keyboard: " << server.ActiveTitle();
  EXPECT_GT(atJoin.Y, start.Y) << "Down walked before the join";
  EXPECT_GE(held.Y - atJoin.Y, 20) << "Down, held through the notice, still walks";

  server.KeyDown("Right");  // pressed while the notice shows
  EXPECT_TRUE(server.WaitFrames(HoldFrames));
  const TSpot pressed = server.Spot(0);
  server.KeyUp("Right");
  EXPECT_GE(pressed.X - held.X, 20) << "Right, pressed while the notice shows, walks";
  EXPECT_TRUE(StripShows(server)) << "the notice was still up";
  std::printf(
      "xplay: slot 0 at %d,%d; at the join %d,%d; 36 frames later %d,%d; after Right %d,%d\n",
      start.X, start.Y, atJoin.X, atJoin.Y, held.X, held.Y, pressed.X, pressed.Y);
}
