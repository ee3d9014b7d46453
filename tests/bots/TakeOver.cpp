// A server's computer takes over the players of a session member who left, for the rest of
// the match: the slots that member's key messages named.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "bots/bots.h"
#include "net/net.h"
#include "players/players.h"
#include "support/CleanGame.h"

namespace {
// A key message of a client: header, the key bytes, then its slot mask (0: none sent).
std::vector<uint8_t> KeyMessage(std::vector<uint8_t> keys, uint8_t mask) {
  std::vector<uint8_t> m(8);
  int32_t size = static_cast<int32_t>(keys.size());
  std::memcpy(m.data() + 4, &size, 4);
  m.insert(m.end(), keys.begin(), keys.end());
  if (mask != 0) m.insert(m.end(), {mask, 0, 0, 0});
  return m;
}

class TakeOver : public CleanGame {
 protected:
  void SetUp() override {
    CleanGame::SetUp();
    UsePlainStartValues();
    Settings.ArenaWidth = Settings.ArenaHeight = 9;
    Settings.MonsterCount = -1;
    Settings.MapPicture.Set("map2.bmp");
    for (int i = 0; i < 4; ++i) Settings.PlayerEnabled[i] = 1;
    NetRole = TNetRole::Server;
  }
  // Slots driven by the computer now, as a mask.
  static uint8_t ComputerSlots() {
    uint8_t mask = 0;
    for (int i = 0; i < 4; ++i)
      if (ComputerLevel[i] != BotOff) mask |= 1 << i;
    return mask;
  }
  // A key message from session member `id`.
  static void Receive(uint32_t id, std::vector<uint8_t> keys, uint8_t mask) {
    std::vector<uint8_t> m = KeyMessage(std::move(keys), mask);
    ReceiveMessage({id, "member"}, m.data(), m.size());
  }
};

// Who sent keys for which slot decides whose players the computer takes when one leaves.
TEST_F(TakeOver, HandsTheLeaversSlotsToTheComputer) {
  struct TCase {
    const char* Name;
    uint8_t Remote;  // PlayerRemote on the server, bit i slot i
    bool Server, Allowed;
    uint8_t Masks[2];  // of the key messages of members 1 and 2 (0: no mask byte, 2 keys)
    uint32_t Leaver;
    uint8_t Taken;
  } cases[] = {
      {"first member leaves", 0b0110, true, true, {0b0010, 0b0100}, 1, 0b0010},
      {"second member leaves", 0b0110, true, true, {0b0010, 0b0100}, 2, 0b0100},
      {"no mask: the first remote slots", 0b1010, true, true, {0, 0}, 1, 0b1010},
      {"a member that never sent keys", 0b0110, true, true, {0b0010, 0b0100}, 3, 0},
      {"slots the server does not take as remote", 0b0010, true, true, {0b0100, 0}, 1, 0},
      {"take-over switched off", 0b0110, true, false, {0b0010, 0b0100}, 1, 0},
      {"on a client", 0b0110, false, true, {0b0010, 0b0100}, 1, 0},
  };
  for (const TCase& c : cases) {
    SetUp();
    for (int i = 0; i < 4; ++i) Settings.PlayerRemote[i] = (c.Remote >> i) & 1;
    BotSettings.TakeOver = c.Allowed;
    StartMatch();
    WindowKeyPress(VK_RETURN);
    for (uint32_t id : {1u, 2u}) {
      uint8_t mask = c.Masks[id - 1];
      if (mask == 0 && id == 2) continue;
      std::vector<uint8_t> keys(mask ? __builtin_popcount(mask) : 2, 8);
      Receive(id, keys, mask);
    }
    NetRole = c.Server ? TNetRole::Server : TNetRole::None;
    MemberLeft({c.Leaver, "member"});
    EXPECT_EQ(ComputerSlots(), c.Taken) << c.Name;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(TakenOver[i], (c.Taken >> i) & 1 ? BotNormal : BotOff) << c.Name << " " << i;
    EXPECT_EQ(nulls_.Window.Messages.back(), "member disconnected.") << c.Name;
  }
}

// A taken-over player is steered by the computer from the next frame, not by the last keys
// its member sent, in the rounds after too; a new match gives it back to the network.
TEST_F(TakeOver, LastsForTheRestOfTheMatch) {
  Settings.PlayerRemote[1] = 1;
  BotSettings.TakeOverLevel = BotHard;
  StartMatch();
  WindowKeyPress(VK_RETURN);
  Receive(7, {16}, 0b0010);  // its member holds Bomb
  EXPECT_EQ(PlayerInputByte(Players[1]), 16);
  MemberLeft({7, "Bob"});
  EXPECT_EQ(ComputerLevel[1], BotHard);
  FrameTick();
  EXPECT_EQ(PlayerInputByte(Players[1]), ComputerKeys[1]);
  Waiting = true;
  WindowKeyPress(VK_RETURN);  // the next round of the match
  EXPECT_EQ(ComputerLevel[1], BotHard);
  StartMatch();  // a new match
  EXPECT_EQ(ComputerLevel[1], BotOff);
  EXPECT_EQ(PlayerInputByte(Players[1]), 16);
}
}  // namespace

namespace {
// One step of a match on the server: "k1:2" member 1 sends keys for the slots of mask 2, "L1"
// member 1 leaves, "R" the next round of the match, "S" a new match.
void PlayStep(const std::string& step) {
  if (step == "R") {
    Waiting = true;
    return WindowKeyPress(VK_RETURN);
  }
  if (step == "S") {
    StartMatch();
    return WindowKeyPress(VK_RETURN);
  }
  const uint32_t id = static_cast<uint32_t>(step[1] - '0');
  if (step[0] == 'L') return MemberLeft({id, "member"});
  const uint8_t mask = static_cast<uint8_t>(std::stoi(step.substr(3)));
  const uint8_t count = static_cast<uint8_t>(std::popcount(mask));
  std::vector<uint8_t> m = {0, 0, 0, 0, count, 0, 0, 0};
  for (int key = 0; key < count; ++key) m.push_back(8);  // Right, whoever steers
  for (uint8_t spare : {mask, uint8_t{0}, uint8_t{0}, uint8_t{0}}) m.push_back(spare);
  ReceiveMessage({id, "member"}, m.data(), m.size());
}
}  // namespace

// Every slot a member steered is the computer's once that member is gone, in whatever order
// members came, came back and went; one who is back gets its player at the next round.
TEST_F(TakeOver, HoldsForEveryOrderOfJoinsAndLeaves) {
  struct TCase {
    const char* Steps;  // PlayStep's words; players 2 and 3 (mask 6) are remote
    uint8_t Computer;   // slots the computer drives at the end
  } cases[] = {
      {"k1:2 L1", 2},
      {"k1:2 L1 k2:2 L2", 2},          // came back mid-match and left again
      {"k1:2 L1 k2:2", 2},             // back, but only from the next round on
      {"k1:2 L1 k2:2 R", 0},           // the next round gives it back
      {"k1:2 L1 k2:2 R L2", 2},        // and a second leave takes it again
      {"k1:2 R L1 R k2:2 R L2 R", 2},  // over several rounds
      {"k1:2 S L1", 2},                // steered before, no key in this match
      {"k1:2 k2:2 L1", 2},             // a rejoin seen before the leave: its keys were not taken
      {"k1:2 k2:2 L1 R L2", 2},        // and it never sent again before it left
      {"k1:2 R k2:2 L1 R k2:2 L2", 2},
      {"k1:2 k3:4 L1", 2},  // the other member keeps its player
      {"k1:2 k3:4 L1 L3", 6},
      {"k1:2 R L3", 0},          // a member that steered nothing: nobody left standing
      {"k1:6 L1 k2:2 R L3", 4},  // back with one slot: the other stays the computer's
  };
  for (const TCase& c : cases) {
    SetUp();
    Settings.PlayerRemote[1] = Settings.PlayerRemote[2] = 1;
    StartMatch();
    WindowKeyPress(VK_RETURN);
    std::istringstream steps(c.Steps);
    for (std::string step; steps >> step;) PlayStep(step);
    EXPECT_EQ(ComputerSlots(), c.Computer) << c.Steps;
  }
}
