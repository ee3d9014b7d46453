// Slots for whoever joins: the host's table, the messages that carry it, and a client
// playing what it was given.
#include "net/Slots.h"

#include <gtest/gtest.h>

#include <cstring>

#include "bots/bots.h"
#include "net/net.h"
#include "platform/Platform.h"
#include "server/SlotTable.h"
#include "settings/settings.h"
#include "shell/shell.h"
#include "support/SpySession.h"

TEST(SlotTable, JoinersTakeTheFirstFreeSlotsAndALeaverSlotGoesToTheNextJoiner) {
  TSlotTable t;
  for (uint32_t id = 2; id <= 5; ++id) t.Join(id, std::string(1, static_cast<char>('a' + id)));
  EXPECT_EQ(t.ComputerSlots(), 0b1111) << "nobody holds a slot before it speaks";
  EXPECT_EQ(t.KeysCame(2), 0b0001);
  EXPECT_EQ(t.KeysCame(2), 0b0001);
  EXPECT_EQ(t.Ask(3, 2), 0b0110) << "two people at one keyboard";
  EXPECT_EQ(t.KeysCame(4), 0b1000);
  EXPECT_EQ(t.KeysCame(5), 0) << "no slot left: it waits";
  EXPECT_EQ(t.ComputerSlots(), 0);
  EXPECT_EQ(t.Leave(2), 0b0001);
  EXPECT_EQ(t.Fill(), 0b0001) << "the waiting member gets the freed slot";
  EXPECT_EQ(t.Find(5)->Slots, 0b0001);
  EXPECT_EQ(t.Ask(3, 0), 0) << "a spectator gives its slots back";
  EXPECT_EQ(t.ComputerSlots(), 0b0110);
  t.Join(6, "eve");
  EXPECT_EQ(t.Ask(6, 0), 0) << "a spectator from the start";
  t.Join(7, "fay");
  EXPECT_EQ(t.KeysCame(7), 0b0010);
  EXPECT_EQ(t.Holder(1)->Name, "fay");
  EXPECT_EQ(t.Holder(2), nullptr);
  EXPECT_EQ(t.Playing(), 3);
}

TEST(SlotMessages, GrantsAndRequestsTravelWholeAndMalformedOnesAreRefused) {
  const std::vector<TSlotGrant> grants = {{2, 0b0001}, {7, 0b0110}, {9, 0}};
  const std::vector<uint8_t> m = BuildSlotsMessage(grants);
  uint32_t kind;
  std::memcpy(&kind, m.data(), 4);
  EXPECT_EQ(kind, KindSlots);
  auto back = ParseSlotsPayload(m.data() + 8, static_cast<int32_t>(m.size() - 8), m.size() - 8);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 3u);
  EXPECT_EQ((*back)[1].Member, 7u);
  EXPECT_EQ((*back)[1].Slots, 0b0110);

  const uint8_t tooShort[] = {2, 2, 0, 0, 0, 1};
  const uint8_t badMask[] = {1, 2, 0, 0, 0, 16};
  EXPECT_FALSE(ParseSlotsPayload(tooShort, 6, 6));
  EXPECT_FALSE(ParseSlotsPayload(badMask, 6, 6));
  EXPECT_FALSE(ParseSlotsPayload(badMask, 6, 5)) << "claims more than was delivered";
  EXPECT_FALSE(ParseSlotsPayload(badMask, 0, 6));

  for (int n : {0, 1, 2}) {
    const std::vector<uint8_t> r = BuildSlotRequestMessage(n);
    EXPECT_EQ(ParseSlotRequestPayload(r.data() + 8, 1, r.size() - 8), n);
  }
  const uint8_t three = 3;
  EXPECT_FALSE(ParseSlotRequestPayload(&three, 1, 1));
  EXPECT_FALSE(ParseSlotRequestPayload(&three, 2, 1));
}

namespace {
// A session that knows its own member identifier.
class TMemberSession : public TSpySession {
 public:
  uint32_t SelfId() const override { return 5; }
};

// A fresh client whose first enabled player is slot 1 (keys of the settings' player 2).
class GivenSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    nulls_.Install();
    ResetGame();
    ForgetGivenSlots();
    Session = &session_;
    NetRole = TNetRole::Client;
    NetCadence = 1;
    Settings.PlayerEnabled[1] = 1;
    const uint8_t arrows[6] = {3, 2, 0, 1, 5, 4};  // Up, Down, Left, Right, Space, Enter
    std::memcpy(Settings.PlayerKeys[1], arrows, sizeof arrows);
    Settings.PlayerRemote[0] = 1;  // what this client's own settings would steer
  }
  void TearDown() override {
    NetRole = TNetRole::None;
    SlotsWanted = SlotsOfOwnPlayers;
    ForgetGivenSlots();
  }
  // Delivers a KindSlots message as from the host.
  void Grant(const std::vector<TSlotGrant>& grants) {
    const std::vector<uint8_t> m = BuildSlotsMessage(grants);
    ReceiveMessage({1, "host"}, m.data(), m.size());
  }
  // The last key message's key bytes and slot mask.
  std::pair<std::vector<uint8_t>, uint8_t> LastKeys() const {
    const std::vector<uint8_t>& m = session_.ToAll.back();
    int32_t k;
    std::memcpy(&k, m.data() + 4, 4);
    return {std::vector<uint8_t>(m.begin() + 8, m.begin() + 8 + k), m[8 + static_cast<size_t>(k)]};
  }
  TNullPlatform nulls_;
  TMemberSession session_;
};
}  // namespace

TEST_F(GivenSlots, WithoutAGrantTheClientSendsAsItAlwaysDid) {
  Grant({{9, 0b0100}});  // another member's
  FrameTick();
  ASSERT_EQ(session_.ToAll.size(), 1u);
  EXPECT_EQ(LastKeys().second, 0b0001) << "its own remote slots, as before";
}

TEST_F(GivenSlots, AGivenSlotIsSteeredWithTheFirstEnabledPlayersKeys) {
  Grant({{9, 0b0001}, {5, 0b0100}});
  uint8_t codes[6];
  PlayerKeyCodes(1, codes);
  Keyboard.Press(codes[3]);
  FrameTick();
  ASSERT_EQ(session_.ToAll.size(), 1u);
  const auto [keys, mask] = LastKeys();
  EXPECT_EQ(mask, 0b0100);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0], 1 << 3);
}

// A watcher says so once and sends no key message, whether or not a host ever answers: a
// player's window gives no slots, and its keys would steer the slots its settings name.
TEST_F(GivenSlots, AWatcherAsksOnceAndNeverSendsKeys) {
  SlotsWanted = 0;
  FrameTick();
  FrameTick();
  ASSERT_EQ(session_.ToAll.size(), 1u);
  EXPECT_EQ(session_.ToAll[0], BuildSlotRequestMessage(0));
  Grant({{5, 0}});
  FrameTick();
  EXPECT_EQ(session_.ToAll.size(), 1u);
}

// How many slots the game asks for: the enabled players it steers (marked remote), one when
// it marks none, two at most, none when it only watches.
TEST_F(GivenSlots, TheGameAsksForThePlayersItSteers) {
  struct TCase {
    uint8_t Enabled, Remote;  // bit i: player i
    int Wanted;               // SlotsWanted
    int Asked;                // the count; a request goes only for other than one
  } cases[] = {
      {0b0001, 0b0000, SlotsOfOwnPlayers, 1},
      {0b0011, 0b0011, SlotsOfOwnPlayers, 2},
      {0b0111, 0b0111, SlotsOfOwnPlayers, 2},
      {0b0010, 0b0001, SlotsOfOwnPlayers, 1},
      {0b0011, 0b0011, 0, 0},
      {0b0001, 0b0000, 2, 2},
  };
  for (const TCase& c : cases) {
    ForgetGivenSlots();
    session_.ToAll.clear();
    SlotsWanted = c.Wanted;
    for (int i = 0; i < PlayerSlots; ++i) {
      Settings.PlayerEnabled[i] = (c.Enabled >> i) & 1;
      Settings.PlayerRemote[i] = (c.Remote >> i) & 1;
    }
    EXPECT_EQ(SlotsToAsk(), c.Asked) << int(c.Enabled) << "/" << int(c.Remote);
    FrameTick();
    const bool asked =
        !session_.ToAll.empty() && session_.ToAll[0] == BuildSlotRequestMessage(c.Asked);
    EXPECT_EQ(asked, c.Asked != 1) << int(c.Enabled) << "/" << int(c.Remote);
  }
}

// Two people at one keyboard: the two slots given are steered by the two players in order.
TEST_F(GivenSlots, TwoGivenSlotsAreSteeredByTheTwoPlayersInOrder) {
  for (int i : {0, 2}) Settings.PlayerEnabled[i] = Settings.PlayerRemote[i] = 1;
  Settings.PlayerEnabled[1] = Settings.PlayerRemote[1] = 0;
  const uint8_t wasd[6] = {'W', 'S', 'A', 'D', 'Q', 'E'};
  std::memcpy(Settings.PlayerKeys[0], wasd, sizeof wasd);
  const uint8_t arrows[6] = {3, 2, 0, 1, 5, 4};
  std::memcpy(Settings.PlayerKeys[2], arrows, sizeof arrows);
  Grant({{5, 0b0110}});
  uint8_t codes[6];
  PlayerKeyCodes(2, codes);
  Keyboard.Press(codes[3]);
  FrameTick();
  EXPECT_EQ(session_.ToAll.front(), BuildSlotRequestMessage(2));
  const auto [keys, mask] = LastKeys();
  EXPECT_EQ(mask, 0b0110);
  EXPECT_EQ(keys, (std::vector<uint8_t>{0, 1 << 3})) << "player 1 steers slot 2, player 3 slot 3";
}

// On a player's window as host, a member that said it only watches steers nothing, even with
// keys, searches count it apart, and its leaving moves no slot; a player's keys still take a
// free slot.
TEST(WatcherOnAWindowHost, HoldsNoSlotAndIsCountedApart) {
  TNullPlatform nulls;
  nulls.Install();
  ResetGame();
  TSpySession session;
  Session = &session;
  ConnectPlatform();
  NetRole = TNetRole::Server;
  for (int slot : {1, 2}) Settings.PlayerEnabled[slot] = Settings.PlayerRemote[slot] = 1;
  std::vector<std::string> watchers;
  OnWatcher = [&](const TSessionPlayer& p) { watchers.push_back(p.Name); };
  const std::vector<uint8_t> watch = BuildSlotRequestMessage(0);
  ReceiveMessage({7, "Dee"}, watch.data(), watch.size());
  ReceiveMessage({7, "Dee"}, watch.data(), watch.size());
  EXPECT_EQ(watchers, std::vector<std::string>{"Dee"}) << "told once";
  ASSERT_TRUE(session.Census) << "the window's session answers searches with it";
  const TSessionCensus census = session.Census(3);
  EXPECT_EQ(census.Players, 2);
  EXPECT_EQ(census.Watching, 1);
  ClientKeys[0] = 1 << 3;
  std::vector<uint8_t> keys = BuildInputMessage(1);
  keys[8 + 1] = 0b0010;  // slot 2
  ReceiveMessage({7, "Dee"}, keys.data(), keys.size());
  EXPECT_EQ(RemoteOwners[0].Member, 0u);
  EXPECT_EQ(RemoteKeys[0], 0);
  ReceiveMessage({8, "Bob"}, keys.data(), keys.size());
  EXPECT_EQ(RemoteOwners[0].Member, 8u);
  EXPECT_EQ(RemoteKeys[0], 1 << 3);
  SteeredThisMatch = 0b0100;  // slot 3 was steered in this match and is nobody's now
  MemberLeft({7, "Dee"});
  EXPECT_EQ(WatchingMembers(), 0);
  EXPECT_EQ(TakenOver[2], BotOff) << "a watcher's leaving hands no slot to the computer";
  NetRole = TNetRole::None;
  OnWatcher = nullptr;
  UseNullSession();
  ResetGame();
}
