// A client's replay of the server's frame messages, drawn with the real pictures, against the
// server's own frames.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <algorithm>
#include <functional>
#include <string>

#include "arena/arena.h"
#include "net/net.h"
#include "platform/Random.h"
#include "platform/qt/QtImageList.h"
#include "platform/qt/QtSurface.h"
#include "players/players.h"
#include "settings/Extras.h"
#include "support/CleanGame.h"
#include "support/SpySession.h"

namespace {
// One machine's pictures and back buffer.
struct TScreen {
  TQtImageList Images;
  TQtSurface Surface{Images};
};

// Every player walks, turning now and then, with its bomb key held.
void HoldKeys(int64_t frame) {
  Keyboard.ReleaseAll();
  for (const TPlayer& p : Players) {
    Keyboard.Press(p.Keys[static_cast<int>((frame / 23 + p.Index) % 4)]);
    if ((frame / 50 + p.Index) % 3 == 0) Keyboard.Press(p.Keys[4]);
  }
}
}  // namespace

class Replay : public CleanGame {
 protected:
  void SetUp() override {
    CleanGame::SetUp();
    ASSERT_TRUE(QDir::setCurrent(OF_SOURCE_DIR "/assets"));
    ReadSettingsFile("fulm.ini", Settings);
    ApplyLoadedSettings();
    for (int i = 0; i < 4; ++i) Settings.PlayerEnabled[i] = 1;
    RandSeed = 5;
    for (TScreen* s : {&server_, &client_}) {
      Platform.Images = &s->Images;
      StartUpGame();
    }
    NetRole = TNetRole::Server;
    NetCadence = 1;
    Platform.Surface = &server_.Surface;
    Platform.Images = &server_.Images;
    StartMatch();
    client_.Images.LoadPicture(SlotMap, Settings.MapPicture.Str());
    client_.Surface.SetSurfaceSize(Arena.Width * 32, Arena.Height * 32);
    client_.Surface.Initialize();
    WindowKeyPress(VK_RETURN);
  }
  void TearDown() override {
    QDir::setCurrent(OF_BINARY_DIR);
    CleanGame::TearDown();
  }
  // The last frame message sent, replayed on the client's screen.
  void ReplayLastMessage() {
    const std::vector<uint8_t>& m = session_.ToAll.back();
    Platform.Surface = &client_.Surface;
    ReplayFrame(m.data() + 8, static_cast<int32_t>(m.size() - 12));
    Platform.Surface = &server_.Surface;
  }

  // Plays up to `frames` ticks of the round, each with `keys` of its frame, and replays every
  // playing frame on the client, whose screen must be the server's; `seen` looks at the
  // server's state after each. Returns the frames compared.
  int CompareFrames(int64_t frames, void (*keys)(int64_t), const std::function<void()>& seen) {
    int compared = 0;
    for (int64_t frame = 0; frame < frames && !Waiting; ++frame) {
      keys(frame);
      FrameTick();
      if (Waiting) break;  // the score screen looks different by design
      ReplayLastMessage();
      EXPECT_EQ(client_.Surface.BackBuffer(), server_.Surface.BackBuffer()) << "frame " << frame;
      if (HasFailure()) break;
      ++compared;
      seen();
    }
    return compared;
  }

  TSpySession session_;
  TScreen server_, client_;
};

TEST_F(Replay, EveryPlayingFrameLooksOnTheClientAsOnTheServer) {
  int withBombs = 0;
  EXPECT_GT(CompareFrames(900, HoldKeys, [&] { withBombs += Bombs != nullptr; }), 300);
  EXPECT_GT(withBombs, 100) << "the frames compared show bombs and flames";
}

// The client's base grid has only the arena's own pillars: the fallen ones reach it in the draw
// list, one record each.
TEST_F(Replay, FallenPillarsLookOnTheClientAsOnTheServer) {
  Extras.SuddenDeath = true;
  Extras.SuddenDeathAfterSeconds = 1;
  Extras.SuddenDeathEveryFrames = 1;
  StartMatch();
  WindowKeyPress(VK_RETURN);
  int most = 0;
  auto countFallen = [&] {
    int fallen = 0;
    for (int i = 0; i < DrawCount; ++i)
      fallen += FrameBuffer.DrawList[i].Image == SlotMap &&
                FrameBuffer.DrawList[i].Pattern == TerrainPillar;
    most = std::max(most, fallen);
  };
  EXPECT_GT(CompareFrames(200, HoldKeys, countFallen), 100);
  EXPECT_GT(most, 50) << "the frames compared show a ring of fallen pillars";
}

TEST_F(Replay, TheScoreScreenShowsOverTheBaseGridWithTheClientsOwnPrompt) {
  for (TPlayer& p : Players) p.Alive = false;
  FrameTick();
  ASSERT_TRUE(Waiting);
  ReplayLastMessage();
  const QImage& server = server_.Surface.BackBuffer();
  const QImage& client = client_.Surface.BackBuffer();
  EXPECT_EQ(server.pixel(600, 400), qRgb(0, 0, 0)) << "the server draws on black";
  EXPECT_NE(client.pixel(600, 400), qRgb(0, 0, 0)) << "the client over its floor tiles";
}
