// The role items open sessions from the settings, and the session's notices show as boxes.
#include "net/net.h"
#include "support/GameFixture.h"
#include "support/SpySession.h"

namespace {
// Settings naming a provider, a session and a player.
void NameTheSession() {
  Settings.DefaultProvider.Set("Loopback - this computer only");
  Settings.SessionName.Set("Night");
  Settings.NetPlayerName.Set("Ann");
}
}  // namespace

// A game whose session remembers the openings asked of it.
class Roles : public GameFixture {
 protected:
  TSpySession session_;
};

TEST_F(Roles, CheckingARoleOpensTheSessionOfTheSettings) {
  NameTheSession();
  ToggleServerRole();
  ToggleServerRole();  // unchecking closes nothing
  ToggleClientRole();
  ASSERT_EQ(session_.Opens.size(), 2u);
  EXPECT_EQ(session_.Providers, (std::vector<std::string>{"Loopback - this computer only",
                                                          "Loopback - this computer only"}));
  EXPECT_EQ(session_.Opens[0].Session, "Night");
  EXPECT_EQ(session_.Opens[0].Player, "Ann");
  EXPECT_TRUE(session_.Opens[0].Create) << "the server creates";
  EXPECT_FALSE(session_.Opens[1].Create) << "the client joins";
  EXPECT_TRUE(session_.IsOpen());
}

TEST_F(Roles, TheCommandLinesNamesWinForThisRunOnly) {
  NameTheSession();
  NetRunNames = {"Party", "Bob", "", ""};
  ToggleClientRole();
  ASSERT_EQ(session_.Opens.size(), 1u);
  EXPECT_EQ(session_.Opens[0].Session, "Party");
  EXPECT_EQ(session_.Opens[0].Player, "Bob");
  EXPECT_EQ(Settings.SessionName.Str(), "Night") << "the settings keep their own";
}

TEST_F(Roles, AFailedOpeningKeepsTheCheckMarkAndTheClientsFloor) {
  NameTheSession();
  session_.FailOpen = "No session named \"Night\" was found.";
  Arena.Terrain[CellIndex(1, 1)] = TerrainPillar;
  NetCadence = 9;
  NetFrameCount = 5;
  EXPECT_THROW(ToggleClientRole(), TNetError);
  EXPECT_TRUE(IsClient());
  EXPECT_EQ(Arena.Terrain[CellIndex(1, 1)], TerrainFloor) << "floored before the join";
  EXPECT_EQ(NetCadence, 3);
  EXPECT_EQ(NetFrameCount, 0);
  EXPECT_THROW(ToggleServerRole(), TNetError);
  EXPECT_TRUE(IsServer());
}

TEST_F(Roles, MembersComingAndGoingAreToldByName) {
  ConnectPlatform();
  session_.OnAddPlayer({2, "Bob"});
  session_.OnDeletePlayer({2, "Bob"});
  EXPECT_EQ(nulls_.Window.Messages,
            (std::vector<std::string>{"Bob connected.", "Bob disconnected."}));
}
