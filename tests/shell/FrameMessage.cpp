// The frame message and the key message on the wire.
#include <cstring>

#include "net/net.h"
#include "support/GameFixture.h"
#include "support/SpySession.h"

namespace {
// Little-endian integers at an offset of a message.
template <typename T>
T At(const std::vector<uint8_t>& m, size_t offset) {
  // Copies the bytes out, since an offset such as 8 + 7 is not aligned for its type. Offset plus
  // the size of T must lie within the message.
  T v;
  std::memcpy(&v, m.data() + offset, sizeof v);
  return v;
}
}  // namespace

// A game whose session remembers what was sent.
class FrameMessage : public GameFixture {
 protected:
  TSpySession session_;
};

// Twelve bytes frame the payload: a number at 0, the payload's length at 4 and four more bytes
// after its end. The payload is a 23-byte head plus six bytes per draw entry, so two entries give
// 23 + 12 + 12 = 47 bytes.
TEST_F(FrameMessage, HeadCarriesPositionsPowersSoundsAndVariant) {
  EnablePlayers(2);
  StartPlaying();
  Arena.Variant = 7;
  Players[0].X = 1;
  Players[0].OffsetX = 2.5L;  // rounds to 2, half to even
  Players[0].NoClipTime = 10;
  Players[0].GodTime = -1;
  Players[1].Alive = false;
  Players[1].FreezeTime = 10;
  Players[1].Y = 5;
  Players[1].OffsetY = 3.5L;  // rounds to 4, half to even
  DrawCount = 2;
  PlaySound("bonus", false);
  auto m = BuildFrameMessage();
  ASSERT_EQ(m.size(), 23u + 12 + 12);
  EXPECT_EQ(At<uint32_t>(m, 0), 0u);
  EXPECT_EQ(At<int32_t>(m, 4), 23 + 12);
  // A place is the cell times 32 plus the rounded offset: 1 * 32 + 2 = 34.
  EXPECT_EQ(At<int16_t>(m, 8), 34);
  EXPECT_EQ(m[8 + 4], 1 | 4);
  // Each player takes five bytes of the head, two for X, two for Y and one for the powers: those
  // of player 2 start at 5, so Y is at 7 and the powers at 9.
  EXPECT_EQ(m[8 + 9], 0) << "a dead player shows no powers";
  EXPECT_EQ(At<int16_t>(m, 8 + 7), 5 * 32 + 4) << "but its place";
  EXPECT_EQ(At<uint16_t>(m, 8 + 20), 1 << 3);
  EXPECT_EQ(m[8 + 22], 7);
  EXPECT_EQ(At<uint32_t>(m, m.size() - 4), 0u);
}

// Each timed power alone, running or lasting the round, lights its own bit of the head.
TEST_F(FrameMessage, EachRunningPowerSetsItsOwnBit) {
  EnablePlayers(1);
  StartPlaying();
  const struct {
    int32_t TPlayer::*Timer;
    uint8_t Bit;
  } powers[] = {{&TPlayer::GodTime, 1},        {&TPlayer::BombLiveTime, 2},
                {&TPlayer::NoClipTime, 4},     {&TPlayer::BombClipTime, 8},
                {&TPlayer::MultiBombTime, 16}, {&TPlayer::TriggerTime, 32},
                {&TPlayer::FreezeTime, 64},    {&TPlayer::MonsterTime, 0}};
  for (const auto& power : powers)
    for (int32_t time : {5, -1}) {
      // Clears every timer first, so that the byte can equal one bit alone. MonsterTime has bit 0:
      // it must light nothing.
      for (const auto& other : powers) Players[0].*other.Timer = 0;
      Players[0].*power.Timer = time;
      EXPECT_EQ(BuildFrameMessage()[8 + 4], power.Bit) << "bit " << int{power.Bit} << ", " << time;
    }
}

TEST_F(FrameMessage, SendingClearsTheSoundsAndTheScoreScreenIsSentWhenShown) {
  EnablePlayers(2);
  NetRole = TNetRole::Server;
  StartMatch();
  ASSERT_EQ(session_.ToAll.size(), 1u) << "the score screen of round setup";
  EXPECT_EQ(session_.ToAll[0].size(), 12u + 23 + 6 * 5);
  NetCadence = 3;
  WindowKeyPress(VK_RETURN);
  session_.ToAll.clear();
  PlaySound("explosive", false);
  // At a cadence of 3, six ticks send two messages: the first carries the sound, the second finds
  // it cleared.
  for (int i = 0; i < 6; ++i) FrameTick();
  ASSERT_EQ(session_.ToAll.size(), 2u) << "every third playing frame";
  EXPECT_EQ(At<uint16_t>(session_.ToAll[0], 8 + 20), 1u) << "sounds wait for a send";
  EXPECT_EQ(At<uint16_t>(session_.ToAll[1], 8 + 20), 0u);
}

TEST_F(FrameMessage, ClientSendsItsRemotePlayersKeysEveryCadence) {
  EnablePlayers(2);
  StartPlaying();
  NetRole = TNetRole::Client;
  NetCadence = 2;
  NetFrameCount = 0;
  Settings.PlayerRemote[1] = 1;
  Players[1].Keys[2] = 'A';
  Players[1].Keys[4] = 'B';
  Keyboard.Press('A');
  Keyboard.Press('B');
  FrameTick();
  EXPECT_TRUE(session_.ToAll.empty());
  FrameTick();
  ASSERT_EQ(session_.ToAll.size(), 1u);
  const auto& m = session_.ToAll[0];
  ASSERT_EQ(m.size(), 13u);
  EXPECT_EQ(At<int32_t>(m, 4), 1);
  // Keys 2 and 4 are held: 1 << 2 plus 1 << 4 is 20. One remote player adds one key byte to the
  // twelve of framing.
  EXPECT_EQ(m[8], 4 + 16);
  Settings.PlayerRemote[1] = 0;
  FrameTick();
  FrameTick();
  EXPECT_EQ(session_.ToAll.back().size(), 12u) << "no remote player: an empty key message";
}
