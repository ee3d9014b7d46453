// The number prompt and the double clicks and button that use it.
#include "OptionsFixture.h"

using NumberPrompt = OptionsFixture;

// The wrapper below copies the fixture's scripted box into `inner` before it replaces InputBox, so
// replies and the asked_ log work as usual while the test looks at `target` between boxes. It
// captures locals by reference, which is fine only because TearDown puts savedBox_ back before any
// other test runs.
TEST_F(NumberPrompt, RejectedReplyIsStoredAsFarAsItReadsAndAskedAgain) {
  int32_t target = 5;
  replies_ = {"12a", std::nullopt, "30"};
  int32_t seen_after_first = 0;
  InputBox = [&, inner = InputBox](const std::string& c, const std::string& p,
                                   const std::string& i) {
    // Zero stands for "not captured yet", so only the first error box records the target. That box
    // opens after "12a" was refused, when 12 is already stored.
    if (c == "Error!" && seen_after_first == 0) seen_after_first = target;
    return inner(c, p, i);
  };
  AskNumber("Prompt:", target);
  EXPECT_EQ(seen_after_first, 12);
  EXPECT_EQ(target, 30);
  // The second error box comes from the nullopt: Cancel returns the initial text "12a", which is
  // refused just as before, and only "30" ends the loop.
  EXPECT_EQ(asked_, (std::vector<Asked>{{"Input:", "Prompt:", "5"},
                                        {"Error!", "Prompt:", "12a"},
                                        {"Error!", "Prompt:", "12a"}}));
}

// A script that reaches the error box must end with a number that parses: the fixture's fallback
// for an exhausted script is an empty reply, which ends only the first box.
TEST_F(NumberPrompt, FirstBoxCanBeLeftButTheErrorBoxCannot) {
  const struct {
    std::vector<std::optional<std::string>> Replies;
    int32_t Result;
    size_t Boxes;
  } cases[] = {
      {{""}, 7, 1},              // empty: unchanged
      {{std::nullopt}, 7, 1},    // Cancel: the initial text parses back
      {{" $1F"}, 31, 1},         // blanks and hexadecimal
      {{"x", "", "-4"}, -4, 3},  // an empty reply in the error box stores 0, asks on
  };
  for (const auto& c : cases) {
    // Starting from 7 each time tells "left alone" (7) apart from "stored 0" by an empty reply.
    int32_t target = 7;
    replies_.assign(c.Replies.begin(), c.Replies.end());
    asked_.clear();
    AskNumber("N:", target);
    EXPECT_EQ(target, c.Result);
    EXPECT_EQ(asked_.size(), c.Boxes);
  }
}

TEST_F(NumberPrompt, EachBonusFieldAsksForItsOwnDuration) {
  const struct {
    int Spin;
    const char* Prompt;
    int Time;
  } cases[] = {
      {3, "Trigger time in 1/60 sec:", 0},  {5, "BombLive time in 1/60 sec:", 1},
      {6, "BombClip time in 1/60 sec:", 2}, {7, "God time in 1/60 sec:", 3},
      {8, "Freeze time in 1/60 sec:", 4},   {9, "Noclip time in 1/60 sec:", 5},
      {10, "Showmap time in 1/60 sec:", 6}, {11, "Multibomb time in 1/60 sec:", 7},
      {12, "Monster time in 1/60 sec:", 8},
  };
  auto options = Create();
  for (const auto& c : cases) {
    // Every entry gets its own start value and reply, so a field wired to the wrong duration shows
    // up. Field 5, for example, must offer "101" and leave 505 in BonusTimes[1]. The value is set
    // after Create(), so the prompt has to read Settings at the double click.
    Settings.BonusTimes[c.Time] = 100 + c.Time;
    asked_.clear();
    replies_ = {std::to_string(500 + c.Spin)};
    const int count = options->SpinEdit[c.Spin]->value();
    DoubleClickSpin(options->SpinEdit[c.Spin]);
    ASSERT_EQ(asked_.size(), 1u) << c.Prompt;
    EXPECT_EQ(asked_[0], (Asked{"Input:", c.Prompt, std::to_string(100 + c.Time)}));
    EXPECT_EQ(Settings.BonusTimes[c.Time], 500 + c.Spin);
    EXPECT_EQ(options->SpinEdit[c.Spin]->value(), count);  // the bonus count is untouched
  }
  asked_.clear();
  // These fields have no duration to ask for. The script is empty by now, so a prompt would also
  // fail inside the fixture's box.
  for (int spin : {1, 2, 4, 13}) DoubleClickSpin(options->SpinEdit[spin]);
  EXPECT_TRUE(asked_.empty());
}

TEST_F(NumberPrompt, MinusOneForTriggerIsStoredAtOnceAndSavedByOk) {
  WriteFile(BuiltInSettings());
  auto options = Create();
  replies_ = {"-1"};
  DoubleClickSpin(options->SpinEdit[3]);
  EXPECT_EQ(asked_.at(0).Initial, "0");
  // Checked before OK is clicked: the reply goes straight into Settings, and OK only has to write
  // it to the file.
  EXPECT_EQ(Settings.BonusTimes[0], -1);
  QTest::mouseClick(options->Button1, Qt::LeftButton);
  TGameSettings saved{};
  ReadSettingsFile(SettingsFileName, saved);
  EXPECT_EQ(saved.BonusTimes[0], -1);
}

TEST_F(NumberPrompt, TimingButtonAsksForTheEntryOfRoleAndRate) {
  const char* const prompts[6] = {"Server NET timing for 60 fps:", "Server NET timing for 30 fps:",
                                  "Server NET timing for 15 fps:", "Client NET timing for 60 fps:",
                                  "Client NET timing for 30 fps:", "Client NET timing for 15 fps:"};
  auto options = Create();
  for (int role = 0; role < 2; ++role)
    for (int rate = 0; rate < 3; ++rate) {
      // Server entries come first, then client ones, three rates each: role 1 with rate 2 gives 3
      // * 1 + 2 = 5, the client timing for 15 fps.
      const int entry = 3 * role + rate;
      options->SpinEdit[21]->setValue(role);
      options->SpinEdit[22]->setValue(rate);
      asked_.clear();
      replies_ = {std::to_string(10 + entry)};
      QTest::mouseClick(options->Button2, Qt::LeftButton);
      ASSERT_EQ(asked_.size(), 1u);
      EXPECT_EQ(asked_[0], (Asked{"Input:", prompts[entry], "0"}));
      EXPECT_EQ(Settings.NetTimings[entry], 10 + entry);
    }
  // Rate 3 has no timing entry; with role still 1 the formula would give 6, one past the last, so
  // the button must ask nothing.
  options->SpinEdit[22]->setValue(3);
  asked_.clear();
  QTest::mouseClick(options->Button2, Qt::LeftButton);
  EXPECT_TRUE(asked_.empty());
  options->SpinEdit[21]->setValue(5);  // the role field keeps to 0..1
  EXPECT_EQ(options->SpinEdit[21]->value(), 1);
}
