// Gamepads taking player slots and holding their keys, fed by a scripted event source.
#include "shell/Gamepads.h"

#include <deque>

#include "players/PlayerFixture.h"

namespace {
// Hands out the events a test queued, in order.
class TScriptedPads : public IPadSource {
 public:
  // False means the queue is empty, and leaves the event as it was. One poll of the pads takes all
  // that is queued, so a test can queue several events and poll once.
  bool Poll(TPadEvent& event) override {
    if (queue_.empty()) return false;
    event = queue_.front();
    queue_.pop_front();
    return true;
  }
  void Add(int32_t pad) { queue_.push_back({TPadEvent::Added, pad}); }
  void Remove(int32_t pad) { queue_.push_back({TPadEvent::Removed, pad}); }
  void Set(int32_t pad, TPadControl control, int value) {
    queue_.push_back({TPadEvent::Control, pad, control, static_cast<int16_t>(value)});
  }

 private:
  std::deque<TPadEvent> queue_;
};
}  // namespace

class Gamepads : public PlayerFixture {
 protected:
  // Enables all four slots, so a pad finds a free one unless a test turns some off.
  void SetUp() override {
    PlayerFixture::SetUp();
    for (int i = 0; i < 4; ++i) {
      Start(i, 2, 2);
      Settings.PlayerEnabled[i] = 1;
    }
  }
  // Queues a pad that comes and asks for a slot with A.
  void Join(int32_t pad) {
    source_.Add(pad);
    source_.Set(pad, TPadControl::A, 1);
    // Lets A go again, so the press that asked for the slot leaves no bomb key held and a later
    // press counts as a new one.
    source_.Set(pad, TPadControl::A, 0);
  }
  // The six keys of `slot` that the keyboard snapshot holds, as key-byte bits.
  static int HeldBits(int slot) {
    // Down reads the snapshot, so without a refresh the bits would show the keys as they were
    // before the last poll.
    Keyboard.Refresh();
    int bits = 0;
    // Bit i stands for key i of the slot, in the order Up, Down, Left, Right, Bomb, Trigger: Left
    // and Bomb together give 4 + 16 = 20.
    for (int i = 0; i < 6; ++i) bits |= Keyboard.Down(SlotKeys[slot][i]) << i;
    return bits;
  }

  TScriptedPads source_;
  TGamepads pads_{Keyboard};
};

TEST_F(Gamepads, APressTakesTheFirstFreeSlotAndLaysNoBomb) {
  Join(7);
  EXPECT_TRUE(pads_.Poll(source_));
  EXPECT_EQ(pads_.SlotOf(7), 0);
  EXPECT_EQ(StatusText, "Status: a gamepad drives Player 1");
  EXPECT_EQ(HeldBits(0), 0);
  // The pad has its slot now, so the same button is the bomb key, 1 << 4 = 16. Poll returned true
  // when the slot was taken, and returns false when just a key changes.
  source_.Set(7, TPadControl::A, 1);
  EXPECT_FALSE(pads_.Poll(source_));
  EXPECT_EQ(HeldBits(0), 16);
}

TEST_F(Gamepads, StartAlsoTakesASlotButOtherButtonsDoNot) {
  source_.Add(1);
  source_.Set(1, TPadControl::B, 1);
  source_.Set(1, TPadControl::DpadLeft, 1);
  EXPECT_FALSE(pads_.Poll(source_));
  // SlotOf gives -1 for a pad that is present but drives no player.
  EXPECT_EQ(pads_.SlotOf(1), -1);
  EXPECT_EQ(HeldBits(0), 0);
  source_.Set(1, TPadControl::Start, 1);
  EXPECT_TRUE(pads_.Poll(source_));
  EXPECT_EQ(pads_.SlotOf(1), 0);
}

TEST_F(Gamepads, ButtonsAndStickHoldTheSlotsKeys) {
  struct Case {
    TPadControl control;
    int value;
    int bits;  // Up 1, Down 2, Left 4, Right 8, Bomb 16, Trigger 32
  };
  // A stick value of exactly PadDeadZone still counts as centred, on either side; a direction
  // needs more. Negative Y is up and negative X is left.
  const Case cases[] = {
      {TPadControl::DpadUp, 1, 1},
      {TPadControl::DpadDown, 1, 2},
      {TPadControl::DpadLeft, 1, 4},
      {TPadControl::DpadRight, 1, 8},
      {TPadControl::A, 1, 16},
      {TPadControl::B, 1, 32},
      {TPadControl::Start, 1, 0},
      {TPadControl::StickX, -32768, 4},
      {TPadControl::StickX, 32767, 8},
      {TPadControl::StickY, -20000, 1},
      {TPadControl::StickY, 20000, 2},
      {TPadControl::StickX, PadDeadZone, 0},
      {TPadControl::StickY, -PadDeadZone, 0},
      {TPadControl::StickX, 3000, 0},
  };
  Join(3);
  pads_.Poll(source_);
  for (const Case& c : cases) {
    source_.Set(3, c.control, c.value);
    pads_.Poll(source_);
    EXPECT_EQ(HeldBits(0), c.bits) << "control " << int(c.control) << " at " << c.value;
    // Each control goes back to 0 before the next case, or its bit would mix with the following
    // one.
    source_.Set(3, c.control, 0);
    pads_.Poll(source_);
    EXPECT_EQ(HeldBits(0), 0) << "control " << int(c.control) << " let go";
  }
}

TEST_F(Gamepads, TwoPadsDriveTwoSlots) {
  Join(1);
  Join(2);
  pads_.Poll(source_);
  EXPECT_EQ(StatusText, "Status: a gamepad drives Player 2");
  // Slots go by the order of joining, not by pad number: pad 1 has slot 0 and pad 2 has slot 1.
  source_.Set(1, TPadControl::DpadRight, 1);
  source_.Set(2, TPadControl::StickY, -30000);
  source_.Set(2, TPadControl::B, 1);
  pads_.Poll(source_);
  EXPECT_EQ(HeldBits(0), 8);
  EXPECT_EQ(HeldBits(1), 1 | 32);
  EXPECT_EQ(HeldBits(2), 0);
}

TEST_F(Gamepads, SlotsThePadsMayTake) {
  struct Case {
    const char* what;
    bool enabled[4];
    bool remote[4];
    bool client;
    int slot;
  };
  // The remote flag turns its meaning with the role: off a client a slot marked remote is passed
  // over, while on a client it is the one to take. So {false, false, true} gives slot 2 there,
  // though slots 0 and 1 are enabled.
  const Case cases[] = {
      {"the first enabled", {false, true, true, true}, {}, false, 1},
      {"a local one before a remote one", {true, true, false, false}, {true}, false, 1},
      {"on a client, the slots it sends", {true, true, true, false}, {false, false, true}, true, 2},
      {"none enabled", {}, {}, false, -1},
      {"all remote", {true, true, true, true}, {true, true, true, true}, false, -1},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 4; ++i) {
      Settings.PlayerEnabled[i] = c.enabled[i];
      Settings.PlayerRemote[i] = c.remote[i];
    }
    NetRole = c.client ? TNetRole::Client : TNetRole::None;
    // A new object per case starts with no slots taken; with a shared one, pad 5 would still hold
    // the slot of the case before.
    TGamepads pads{Keyboard};
    Join(5);
    pads.Poll(source_);
    EXPECT_EQ(pads.SlotOf(5), c.slot) << c.what;
  }
}

TEST_F(Gamepads, RemovalLetsTheKeysAndTheSlotGo) {
  Join(1);
  pads_.Poll(source_);
  source_.Set(1, TPadControl::DpadLeft, 1);
  source_.Set(1, TPadControl::A, 1);
  pads_.Poll(source_);
  ASSERT_EQ(HeldBits(0), 4 | 16);
  // The pad goes while Left and A are down and no release events follow, so the removal itself has
  // to let both keys go. It also frees slot 0 for pad 2 below.
  source_.Remove(1);
  EXPECT_TRUE(pads_.Poll(source_));
  EXPECT_EQ(HeldBits(0), 0);
  EXPECT_EQ(pads_.SlotOf(1), -1);
  EXPECT_EQ(StatusText, "Status: the gamepad of Player 1 was removed");
  Join(2);
  pads_.Poll(source_);
  EXPECT_EQ(pads_.SlotOf(2), 0);
}

TEST_F(Gamepads, APadFindsNoFreeSlotUntilOneIsLeft) {
  // Leaves slots 0 and 1 for three pads, so the third gets none and its buttons hold no keys.
  for (int i = 2; i < 4; ++i) Settings.PlayerEnabled[i] = 0;
  Join(1);
  Join(2);
  Join(3);
  pads_.Poll(source_);
  EXPECT_EQ(StatusText, "Status: no free player for the gamepad");
  EXPECT_EQ(pads_.SlotOf(3), -1);
  source_.Set(3, TPadControl::DpadDown, 1);
  pads_.Poll(source_);
  EXPECT_EQ(HeldBits(0) | HeldBits(1), 0);
  // The removal has to come before the press in the queue: pad 3 gets slot 0 by asking again once
  // it is free.
  source_.Remove(1);
  source_.Set(3, TPadControl::A, 1);
  pads_.Poll(source_);
  EXPECT_EQ(pads_.SlotOf(3), 0);
}

TEST_F(Gamepads, EventsOfUnknownOrGonePadsChangeNothing) {
  // Pad 9 was never added, so even A takes no slot, though all four are free.
  source_.Set(9, TPadControl::A, 1);
  source_.Remove(9);
  EXPECT_FALSE(pads_.Poll(source_));
  EXPECT_EQ(pads_.SlotOf(9), -1);
  EXPECT_EQ(HeldBits(0), 0);
}

// The keyboard and a pad hold the same key apart: letting it go on one leaves it held.
TEST_F(Gamepads, KeyboardAndPadHoldAKeyApart) {
  Join(1);
  source_.Set(1, TPadControl::DpadUp, 1);
  pads_.Poll(source_);
  Keyboard.Press(VK_UP);
  Keyboard.Release(VK_UP);
  // Clears what the keyboard holds, and still the pad's Up stays down. The second half swaps the
  // roles: the pad lets go while the keyboard holds VK_UP.
  Keyboard.ReleaseAll();
  EXPECT_EQ(HeldBits(0), 1);
  source_.Set(1, TPadControl::DpadUp, 0);
  Keyboard.Press(VK_UP);
  pads_.Poll(source_);
  EXPECT_EQ(HeldBits(0), 1);
}

// Round setup gives the slot its keys anew: the pad holds the new ones from then on.
TEST_F(Gamepads, HeldKeysFollowTheSlotsKeys) {
  Join(1);
  source_.Set(1, TPadControl::DpadUp, 1);
  pads_.Poll(source_);
  const uint8_t other[6] = {'W', 'S', 'A', 'D', 'Q', 'E'};
  InitPlayer(Players[0], other, 0);
  // No event is queued here: the poll itself moves the held Up from VK_UP to 'W', the first of the
  // new keys. Without it the pad would go on holding the old key.
  pads_.Poll(source_);
  Keyboard.Refresh();
  EXPECT_TRUE(Keyboard.Down('W'));
  EXPECT_FALSE(Keyboard.Down(VK_UP));
}

TEST_F(Gamepads, PadsGoingAwayLeaveNoKeyHeld) {
  {
    // Lives just for this block: its end destroys the object while B is down, and that must
    // release the trigger key in the Keyboard, which outlives it.
    TGamepads pads{Keyboard};
    Join(1);
    source_.Set(1, TPadControl::B, 1);
    pads.Poll(source_);
    ASSERT_EQ(HeldBits(0), 32);
  }
  EXPECT_EQ(HeldBits(0), 0);
}

// A pad steers its player through the rules: it walks and lays a bomb.
TEST_F(Gamepads, APadWalksAndBombsWithItsPlayer) {
  TPlayer& p = Start(1, 2, 2);
  // Pad 1 only fills slot 0, so that pad 2 gets slot 1, the player under test.
  Join(1);
  Join(2);
  source_.Set(2, TPadControl::StickX, 32767);
  pads_.Poll(source_);
  // The rules see the pad's keys through the snapshot, so it is refreshed between each poll and
  // the steps that follow.
  Keyboard.Refresh();
  Steps(p, 4);
  EXPECT_GT(p.OffsetX, 0);
  source_.Set(2, TPadControl::StickX, 0);
  source_.Set(2, TPadControl::A, 1);
  pads_.Poll(source_);
  Keyboard.Refresh();
  Step(p);
  EXPECT_EQ(BombCount(), 1);
}
