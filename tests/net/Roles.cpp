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
  EXPECT_EQ(NetCadence, RoleNetCadence) << "no frame rate chosen: every frame";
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

namespace {
// A window whose notice stays up until the test closes it, as a real window's does.
class THoldingWindow : public TSpyWindow {
 public:
  void ShowNotice(const std::string& text) override { Shown = text; }
  bool NoticeShowing() const override { return !Shown.empty(); }
  std::string Shown;
};
}  // namespace

// Whatever comes while a notice is up goes into that notice, so that a crowd of members makes
// one box, not a pile; closing it starts the next one afresh.
TEST_F(Roles, NoticesArrivingWhileOneIsUpAreFoldedIntoIt) {
  struct TCase {
    std::vector<std::pair<const char*, bool>> Events;  // a name, and whether it came or went
    const char* Shown;
  } cases[] = {
      {{{"Ann", true}}, "Ann connected."},
      {{{"Ann", true}, {"Bob", true}}, "Ann and Bob connected."},
      {{{"Ann", true}, {"Bob", true}, {"Cid", true}}, "Ann, Bob and Cid connected."},
      {{{"Ann", true}, {"Bob", true}, {"Cid", true}, {"Dan", true}, {"Eve", true}},
       "Ann, Bob and 3 others connected."},
      {{{"Ann", false}}, "Ann disconnected."},
      {{{"Ann", true}, {"Bob", false}, {"Ann", false}},
       "Ann connected. Bob and Ann disconnected."},
  };
  THoldingWindow window;
  Platform.Window = &window;
  ConnectPlatform();
  for (const TCase& c : cases) {
    uint32_t id = 2;
    for (auto [name, came] : c.Events)
      (came ? session_.OnAddPlayer : session_.OnDeletePlayer)({id++, name});
    EXPECT_EQ(window.Shown, c.Shown);
    window.Shown.clear();
    Notices.Clear();  // the window closed it
  }
  EXPECT_TRUE(window.Messages.empty()) << "no box of its own inside the session's handling";
}
