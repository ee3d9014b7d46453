#include "Rounds.h"

#include <algorithm>
#include <cstring>

#include "arena/arena.h"
#include "bots/bots.h"
#include "match/Match.h"
#include "net/net.h"
#include "platform/Platform.h"
#include "players/players.h"
#include "settings/settings.h"
#include "shell/shell.h"

const char* const BonusNames[12] = {"power",    "bomb",     "trigger",   "speed",
                                    "bomblive", "bombclip", "godmode",   "freeze",
                                    "noclip",   "showmap",  "multibomb", "monster"};
const char* const PowerNames[9] = {"trigger", "bomblive", "bombclip",  "godmode", "freeze",
                                   "noclip",  "showmap",  "multibomb", "monster"};

namespace {
constexpr int CurseAfterglow = 120;  // 1/60 s after a curse in which a player is not yet free

// Computer level of a seat letter; BotOff for the others.
uint8_t LevelOf(char seat) {
  return seat == 'h' ? BotHard : seat == 'n' ? BotNormal : seat == 'e' ? BotEasy : BotOff;
}

// A person who walks at random: a new direction now and then, from a generator of its own.
class TWanderer {
 public:
  explicit TWanderer(uint32_t seed) : state_(seed * 2654435761u | 1) {}
  uint8_t Keys() {
    if (--hold_ <= 0) keys_ = static_cast<uint8_t>(1 << Next(4)), hold_ = 10 + Next(50);
    return keys_;
  }

 private:
  int Next(int n) {
    state_ ^= state_ << 13, state_ ^= state_ >> 17, state_ ^= state_ << 5;
    return static_cast<int>((uint64_t{state_} * static_cast<uint32_t>(n)) >> 32);
  }
  uint32_t state_;
  uint8_t keys_ = 0;
  int hold_ = 0;
};

// The settings of the plan over the loaded record: seats, arena, powers and bonuses.
void ApplyPlan(const TRoundsPlan& plan) {
  NetRole = TNetRole::None;  // nothing to send
  for (int i = 0; i < 4; ++i) {
    char seat = plan.Lineup[i];
    Settings.PlayerEnabled[i] = seat != 'x';
    Settings.PlayerRemote[i] = seat == 'r';
    BotSettings.Level[i] = LevelOf(seat);
  }
  if (plan.Width > 0) Settings.ArenaWidth = plan.Width, Settings.ArenaHeight = plan.Height;
  if (plan.Woods >= 0) Settings.WoodCount = plan.Woods;
  if (plan.Monsters >= -1) Settings.MonsterCount = static_cast<int16_t>(plan.Monsters);
  for (int k : plan.WholePowers) Settings.AutoBonuses[k] = 1, Settings.BonusTimes[k] = -1;
  for (auto [k, count] : plan.Bonuses) Settings.BonusCounts[k] = count;
  ApplySuddenDeathOption(plan.SuddenDeath);
}

// What a frame started from, to judge what happened in it.
struct TBefore {
  bool Alive[4];
  int X[4], Y[4];
  uint8_t Flame[MaxArena * MaxArena];
  uint8_t Item[MaxArena * MaxArena];
};

void Snapshot(TBefore& b) {
  for (int i = 0; i < 4; ++i) {
    b.Alive[i] = Players[i].Alive;
    b.X[i] = RoundedCellX(Players[i]);
    b.Y[i] = RoundedCellY(Players[i]);
  }
  std::memcpy(b.Flame, Arena.Flame, sizeof b.Flame);
  std::memcpy(b.Item, Arena.Item, sizeof b.Item);
}

// Deaths, bonuses taken and steps into seen flames of the frame just played.
// When each player was last frozen, and last under MultiBomb: a death by its own bomb soon
// after either is the curse's.
struct TCursed {
  int32_t FrozenAt[4] = {INT32_MIN / 2, INT32_MIN / 2, INT32_MIN / 2, INT32_MIN / 2};
  int32_t MultiBombAt[4] = {INT32_MIN / 2, INT32_MIN / 2, INT32_MIN / 2, INT32_MIN / 2};
};

void Judge(const TBefore& b, const TCursed& cursed, int32_t frame, TRoundRecord& r) {
  for (int i = 0; i < 4; ++i) {
    if (!b.Alive[i]) continue;
    const TPlayer& p = Players[i];
    const bool computer = ComputerLevel[i] != BotOff;
    r.Decisions += computer;
    int x = RoundedCellX(p), y = RoundedCellY(p), cell = CellIndex(x, y);
    if (computer && (x != b.X[i] || y != b.Y[i]) && IsLiveFlame(b.Flame[cell])) ++r.IntoFlame[i];
    if (b.Item[cell] != 0 && Arena.Item[cell] == 0 && p.Alive) ++r.Bonuses[i];
    if (p.Alive) continue;
    if (Arena.Fallen[cell]) {
      r.Left[i] = LeftCrushed;
    } else if (!IsLiveFlame(Arena.Flame[cell])) {
      r.Left[i] = LeftMonster;
    } else if (Arena.FlameOwner[cell] != i) {
      r.Left[i] = LeftOpponent;
    } else {
      r.Left[i] = frame - cursed.FrozenAt[i] <= CurseAfterglow      ? LeftFrozen
                  : frame - cursed.MultiBombAt[i] <= CurseAfterglow ? LeftMultiBomb
                                                                    : LeftOwnBomb;
    }
  }
}

// The frame the last stand-in for a person died on, when they all died before the round's
// end; -1 otherwise.
int32_t PeopleGoneAt(const TRoundsPlan& plan, int32_t frames, const int32_t diedAt[4]) {
  int32_t last = -1;
  for (int i = 0; i < 4; ++i) {
    if (plan.Lineup[i] != 's' && plan.Lineup[i] != 'r') continue;
    if (diedAt[i] < 0) return -1;
    last = std::max(last, diedAt[i]);
  }
  return last <= frames ? last : -1;
}

// One round from Enter to its score screen, or to the cut-off.
TRoundRecord PlayRound(const TRoundsPlan& plan, TWanderer wanderers[4]) {
  TRoundRecord r{};
  int32_t before[4];
  std::copy(Scores, Scores + 4, before);
  WindowKeyPress(VK_RETURN);
  TCursed cursed;
  int32_t diedAt[4] = {-1, -1, -1, -1};
  static TBefore b;
  int32_t f = 0;
  for (; f < plan.CutOff && !Waiting; ++f) {
    for (int i = 0; i < 4; ++i) {
      if (plan.Lineup[i] == 'r') RemoteKeys[RemoteRank(i)] = wanderers[i].Keys();
      if (Players[i].FreezeTime != 0) cursed.FrozenAt[i] = f;
      if (Players[i].MultiBombTime != 0) cursed.MultiBombAt[i] = f;
    }
    Snapshot(b);
    FrameTick();
    if (Waiting) break;
    ++r.Frames, Judge(b, cursed, f, r);
    for (int i = 0; i < 4; ++i)
      if (b.Alive[i] && !Players[i].Alive) diedAt[i] = r.Frames;
  }
  r.PeopleGoneAt = PeopleGoneAt(plan, r.Frames, diedAt);
  if (!Waiting) {
    r.Winner = -2;
    Waiting = true;  // the next Enter builds the next round
    return r;
  }
  r.Winner = -1;
  for (int i = 0; i < 4; ++i)
    if (Scores[i] != before[i]) r.Winner = static_cast<int8_t>(i);
  return r;
}
}  // namespace

std::string CheckPlan(const TRoundsPlan& plan) {
  if (plan.Lineup.size() != 4) return "a line-up is four seat letters, e.g. hnse";
  for (char c : plan.Lineup)
    if (!std::strchr(SeatLetters, c) || c == 0)
      return std::string("unknown seat '") + c + "' (seats: h n e s r x)";
  if (plan.Rounds < 1 || plan.RoundsPerMatch < 1) return "rounds must be at least 1";
  if (plan.CutOff < 1) return "the cut-off must be at least one frame";
  return "";
}

int MatchesOf(const TRoundsPlan& plan) {
  return (plan.Rounds + plan.RoundsPerMatch - 1) / plan.RoundsPerMatch;
}

std::vector<TRoundRecord> PlayMatchOf(const TRoundsPlan& plan, int match) {
  static TNullPlatform nulls;
  nulls.Install();
  std::vector<TRoundRecord> records;
  if (!LoadMatch(plan.Settings, plan.Seed + static_cast<uint32_t>(match)).empty()) return records;
  ApplyPlan(plan);
  const uint32_t seed = (plan.Seed + static_cast<uint32_t>(match)) * 4;
  TWanderer wanderers[4] = {TWanderer(seed), TWanderer(seed + 1), TWanderer(seed + 2),
                            TWanderer(seed + 3)};
  StartMatch();
  const int rounds = std::min(plan.RoundsPerMatch, plan.Rounds - match * plan.RoundsPerMatch);
  for (int round = 0; round < rounds; ++round) {
    TRoundRecord r = PlayRound(plan, wanderers);
    r.Match = match, r.Round = round;
    records.push_back(r);
  }
  ResetGame();
  return records;
}

std::vector<TRoundRecord> PlayPlan(const TRoundsPlan& plan) {
  std::vector<TRoundRecord> all;
  for (int m = 0; m < MatchesOf(plan); ++m) {
    std::vector<TRoundRecord> some = PlayMatchOf(plan, m);
    all.insert(all.end(), some.begin(), some.end());
  }
  return all;
}
