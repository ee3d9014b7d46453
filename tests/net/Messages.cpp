// The message handler: key bytes on the server, frames on the clients, and hostile input.
#include <array>
#include <cstring>

#include "net/net.h"
#include "support/GameFixture.h"

namespace {
// A game message as a peer would send it: header, the payload, then the spare bytes.
std::vector<uint8_t> GameMessage(int32_t size, std::vector<uint8_t> payload,
                                 std::vector<uint8_t> spare = {0, 0, 0, 0}) {
  // Byte 0 is the kind, left 0 for a game message, and bytes 4 to 7 hold the size. The size is
  // given apart from the payload so that a test can claim more or less than it delivers. In key
  // messages the first spare byte is the mask of slots.
  std::vector<uint8_t> m(8, 0);
  std::memcpy(m.data() + 4, &size, 4);
  m.insert(m.end(), payload.begin(), payload.end());
  m.insert(m.end(), spare.begin(), spare.end());
  return m;
}

// A surface that remembers every picture drawn on it.
class TRecordingSurface : public TSpySurface {
 public:
  // The defaulted comparison lets a test check a whole list of draws, order included, in one step.
  struct TDraw {
    int Slot, Pattern, X, Y;
    bool operator==(const TDraw&) const = default;
  };
  void Draw(int slot, int pattern, int x, int y) override {
    Drawn.push_back({slot, pattern, x, y});
  }
  std::vector<TDraw> Drawn;
};
}  // namespace

class Messages : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Set after the base fixture's own SetUp, so that this surface is the one in place when a test
    // runs.
    Platform.Surface = &surface_;
    surface_.Initialize();
  }
  // A message from a member, the session's host unless told.
  void Receive(const std::vector<uint8_t>& m, uint32_t from = HostMemberId) {
    // Hands the message straight to the handler; no network takes part. The sender's id matters:
    // clients replay frames of the host alone, and a server ties slots to the member that steers
    // them.
    ReceiveMessage({from, "Bob"}, m.data(), m.size());
  }
  // A frame message with the given records, its head all zero but for the variant.
  std::vector<uint8_t> Frame(const std::vector<TDrawRecord>& records, uint8_t variant = 0) {
    // The head takes 23 bytes with the variant in the last one, and each record adds 6. Two
    // records thus claim a size of 35.
    std::vector<uint8_t> payload(23, 0);
    payload[22] = variant;
    for (const TDrawRecord& r : records) {
      const auto* b = reinterpret_cast<const uint8_t*>(&r);
      payload.insert(payload.end(), b, b + 6);
    }
    return GameMessage(static_cast<int32_t>(payload.size()), payload);
  }
  TRecordingSurface surface_;
};

TEST_F(Messages, TheServerPutsEachKeyByteAtTheRankOfItsSlot) {
  NetRole = TNetRole::Server;
  // A rank is a slot's place among the remote slots, not its number. Bit n of the mask stands for
  // slot n, so mask 4 means slot 2, which has rank 1 here, and mask 6 means slots 1 and 2, whose
  // bytes follow in that order. Slot 0 is not remote, so mask 1 names nothing a member may steer.
  Settings.PlayerRemote[1] = Settings.PlayerRemote[2] = 1;  // ranks 0 and 1 on the server
  struct TCase {
    const char* What;
    std::vector<uint8_t> Message;
    std::array<uint8_t, 4> Expected;
  } cases[] = {
      {"no mask: to the start", GameMessage(1, {5}), {5, 0xA1, 0xA2, 0xA3}},
      {"slot 2 of a client", GameMessage(1, {9}, {4, 0, 0, 0}), {0xA0, 9, 0xA2, 0xA3}},
      {"slot 1 of a client", GameMessage(1, {7}, {2, 0, 0, 0}), {7, 0xA1, 0xA2, 0xA3}},
      {"both slots", GameMessage(2, {1, 2}, {6, 0, 0, 0}), {1, 2, 0xA2, 0xA3}},
      {"a slot the server plays itself",
       GameMessage(1, {3}, {1, 0, 0, 0}),
       {0xA0, 0xA1, 0xA2, 0xA3}},
      {"no key bytes", GameMessage(0, {}), {0xA0, 0xA1, 0xA2, 0xA3}},
      {"mask and bytes disagree", GameMessage(1, {3}, {6, 0, 0, 0}), {0xA0, 0xA1, 0xA2, 0xA3}},
      {"a mask past slot 3", GameMessage(1, {3}, {16, 0, 0, 0}), {0xA0, 0xA1, 0xA2, 0xA3}},
      {"more than four bytes", GameMessage(5, {1, 2, 3, 4, 5}), {0xA0, 0xA1, 0xA2, 0xA3}},
      {"a negative size", GameMessage(-1, {1}), {0xA0, 0xA1, 0xA2, 0xA3}},
      {"more claimed than delivered", GameMessage(3, {1}, {}), {0xA0, 0xA1, 0xA2, 0xA3}},
      {"an unknown kind",
       [] {
         // Byte 0 is the kind; the rest is the same message that the first row shows being
         // accepted.
         auto m = GameMessage(1, {5});
         m[0] = 7;
         return m;
       }(),
       {0xA0, 0xA1, 0xA2, 0xA3}},
      {"a chat line",
       [] {
         auto m = GameMessage(1, {5});
         m[0] = 1;
         return m;
       }(),
       {0xA0, 0xA1, 0xA2, 0xA3}},
      {"a bare header", std::vector<uint8_t>(7, 0), {0xA0, 0xA1, 0xA2, 0xA3}},
  };
  for (const TCase& c : cases) {
    // Four different marks, put back for each row, show which byte was written and that the others
    // were left alone. A refused message must change none of them.
    const uint8_t start[4] = {0xA0, 0xA1, 0xA2, 0xA3};
    std::memcpy(RemoteKeys, start, 4);
    // The same member sends each row, so the rule that a slot belongs to its first steerer does
    // not get in the way.
    Receive(c.Message, 2);
    EXPECT_EQ(std::vector<uint8_t>(RemoteKeys, RemoteKeys + 4),
              std::vector<uint8_t>(c.Expected.begin(), c.Expected.end()))
        << c.What;
  }
  EXPECT_EQ(surface_.Flips, 0) << "a server replays nothing";
}

TEST_F(Messages, TwoClientsEachSteerTheirOwnPlayer) {
  // Builds the message as a client playing `slot` would, with the game's own code. It resets the
  // global settings, so both messages have to be built before the server's settings are made
  // below.
  auto keysOf = [](int slot, uint8_t keys) {
    ResetSettings();
    Settings.PlayerRemote[slot] = 1;
    ClientKeys[0] = keys;
    return BuildInputMessage(1);
  };
  std::vector<uint8_t> first = keysOf(1, 20), second = keysOf(3, 8);
  ResetSettings();
  NetRole = TNetRole::Server;
  Settings.PlayerRemote[1] = Settings.PlayerRemote[3] = 1;
  Receive(first, 2);
  Receive(second, 3);
  // Each client sends one key byte and its slot, and the server finds the rank: slot 3 lands at 1,
  // since slot 2 is not remote.
  EXPECT_EQ(RemoteKeys[0], 20) << "slot 1, the first remote slot of the server";
  EXPECT_EQ(RemoteKeys[1], 8) << "slot 3, the second";
}

TEST_F(Messages, ASlotIsSteeredByTheFirstMemberThatNamesItUntilItLeaves) {
  NetRole = TNetRole::Server;
  Settings.PlayerRemote[1] = 1;
  // Done before the messages, since the test later calls the session's handler for a member that
  // leaves.
  ConnectPlatform();
  auto slot1 = [](uint8_t keys) { return GameMessage(1, {keys}, {2, 0, 0, 0}); };
  Receive(slot1(1), 2);
  Receive(slot1(4), 3);
  EXPECT_EQ(RemoteKeys[0], 1) << "another member cannot take a slot that is steered";
  // Without a mask the byte would go to rank 0, as the first row of the table above shows, and so
  // to the slot that member 2 holds.
  Receive(GameMessage(1, {8}), 3);
  EXPECT_EQ(RemoteKeys[0], 1) << "nor steer it with a message that names no slot";
  // Leaving is what frees the slot; until then member 3 is refused however often it tries.
  Session->OnDeletePlayer({2, "Bob"});
  Receive(slot1(4), 3);
  EXPECT_EQ(RemoteKeys[0], 4) << "once its member has gone it can";
}

TEST_F(Messages, ClientsReplayOnlyWholeFrames) {
  Arena.Width = 3;
  Arena.Height = 2;
  struct TCase {
    const char* What;
    std::vector<uint8_t> Message;
    // A replay flips the surface once, so 1 means the frame was shown and 0 that it was refused.
    int Flips;
    uint32_t From = HostMemberId;
  } cases[] = {
      {"a frame with no records", Frame({}), 1},
      {"a whole frame from a member, not the host", Frame({}), 0, 2},
      {"a key message of another client", GameMessage(1, {20}), 0},
      {"an empty key message", GameMessage(0, {}), 0},
      {"one byte short of a head", GameMessage(22, std::vector<uint8_t>(22, 1)), 0},
      {"a negative size", GameMessage(-23, std::vector<uint8_t>(23, 1)), 0},
      {"more claimed than delivered", GameMessage(29, std::vector<uint8_t>(23, 1), {}), 0},
      {"more than the frame buffer", GameMessage(24030, std::vector<uint8_t>(24030, 0)), 0},
      {"the largest frame", GameMessage(24029, std::vector<uint8_t>(24029, 0)), 1},
      {"an unknown kind",
       [this] {
         auto m = Frame({});
         m[0] = 2;
         return m;
       }(),
       0},
  };
  for (const TCase& c : cases) {
    surface_.Flips = 0;
    // A refused message must not touch the buffer either, so it is filled with a mark first. The
    // largest frame accepted is 24029 bytes, the head of 23 and 4001 records of 6; one byte more
    // is refused.
    std::memset(&FrameBuffer, 0x5A, sizeof FrameBuffer);
    Receive(c.Message, c.From);
    EXPECT_EQ(surface_.Flips, c.Flips) << c.What;
    if (c.Flips == 0) {
      EXPECT_EQ(FrameBuffer.Head.Variant, 0x5A) << c.What << " left the buffer";
    }
  }
}

TEST_F(Messages, AReplayDrawsTheBaseGridThenTheRecordsOfTheTileSet) {
  Arena.Width = 3;
  Arena.Height = 2;
  // Variant 2 adds 2 * 13 = 26 to terrain patterns: floor 62 becomes 88, pillar 52 becomes 78 and
  // the record's 54 becomes 80, while pattern 3 stays. The record at 64, 0 hides that cell's base
  // tile; the one at 96, 32 lies right of the three columns and hides none.
  Receive(Frame({{64, 0, SlotMap, 54}, {96, 32, SlotMap, 3}, {10, 20, SlotPlayers, 60}}, 2));
  using D = TRecordingSurface::TDraw;
  // Pillars (52) on odd-odd cells, floor (62) elsewhere, 13 patterns per tile set; the cell
  // that a map record covers whole gets no base tile under it.
  std::vector<D> expected = {{1, 88, 0, 0},   {1, 88, 0, 32}, {1, 88, 32, 0}, {1, 78, 32, 32},
                             {1, 88, 64, 32}, {1, 80, 64, 0},  // terrain codes follow the tile set
                             {1, 3, 96, 32},                   // bonus patterns do not
                             {0, 60, 10, 20}};                 // other slots neither
  EXPECT_EQ(surface_.Drawn, expected);
  EXPECT_EQ(surface_.Flips, 1);
}

TEST_F(Messages, AReplayWritesTheScoreTextsAndThePowerLetters) {
  Arena.Width = 1;
  Arena.Height = 1;
  // The third record's code, 60, is the unknown one and must write nothing.
  std::vector<uint8_t> m = Frame({{70, 50, TextScore, 3}, {32, 90, TextPrompt, 0}, {1, 1, 60, 0}});
  int16_t x = 40, y = 72;
  // The 8 skips the message header; what is added after it is the place within the frame's head.
  std::memcpy(m.data() + 8 + 5, &x, 2);  // slot 1's view
  std::memcpy(m.data() + 8 + 7, &y, 2);
  m[8 + 9] = 1 | 2 | 8 | 16 | 64 | 128;  // God, BombLive, BombClip, MultiBomb, Freeze, unused
  Receive(m);
  const auto& t = surface_.Texts;
  ASSERT_EQ(t.size(), 4u) << "the unknown text code writes nothing";
  EXPECT_EQ(t[0].Bytes, "Score: 3");
  EXPECT_EQ(t[0].X, 70);
  EXPECT_EQ(t[0].Font.Colour, TTextColour::Lime);
  EXPECT_EQ(t[0].Font.Size, 16);
  EXPECT_EQ(t[1].Bytes, "Press enter to begin.");
  // The string is in pieces because B and F are hex digits and would be read as part of the escape
  // before them. It is four bytes long.
  EXPECT_EQ(t[2].Bytes,
            "\xE1"
            "B\xCF"
            "F");
  EXPECT_EQ(t[2].X, 41);
  EXPECT_EQ(t[2].Y, 73);
  EXPECT_EQ(t[2].Font.Colour, TTextColour::Red);
  EXPECT_TRUE(t[2].Font.Bold);
  EXPECT_EQ(t[2].Font.Size, 8);
  // The letters are written twice, red at one pixel right of and below the view's corner and then
  // lime two pixels further right.
  EXPECT_EQ(t[3].Bytes, t[2].Bytes);
  EXPECT_EQ(t[3].X, 43);
  EXPECT_EQ(t[3].Font.Colour, TTextColour::Lime);
}

TEST_F(Messages, AReplayPlaysTheServersSoundsAndHohohoForALyingFreezeBonus) {
  Arena.Width = 1;
  Arena.Height = 1;
  // Set before ToggleSound, so that turning the sound on finds a device that works.
  nulls_.Sound.Succeeds = true;
  ToggleSound();
  std::vector<uint8_t> m = Frame({{0, 0, SlotMap, 33}, {32, 0, SlotMap, 33 - 13}});
  const uint16_t bits = (1 << 0) | (1 << 9) | (1 << 12);  // explosive, ponos, nothing
  // The sound bits take bytes 20 and 21 of the head, just before the variant.
  std::memcpy(m.data() + 8 + 20, &bits, 2);
  Receive(m);
  // Bits 0 and 9 play the sounds of the same number, and bit 12 plays none of the ten. Sound 6 has
  // no bit set: it comes from the map records, and once although there are two of them.
  const int expected[10] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 1};
  EXPECT_EQ(std::vector<int>(nulls_.Sound.Plays, nulls_.Sound.Plays + 10),
            std::vector<int>(expected, expected + 10));
}
