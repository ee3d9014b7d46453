/*
 * Plays seeded rounds of computer players without a window and tallies what became of them. Each
 * frame is bracketed: the state is copied, the game ticks, and the two states are compared. The
 * game lives in globals shared by all rounds, so setup comes before the match starts and the reset
 * after the last round.
 */
#include "BotMatch.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "arena/arena.h"
#include "bots/bots.h"
#include "match/Match.h"
#include "platform/Platform.h"
#include "players/players.h"
#include "settings/settings.h"
#include "shell/shell.h"

namespace {
// The state a frame's decisions were made on.
struct TBefore {
  bool Alive[4];
  int X[4], Y[4];
  uint8_t Flame[MaxArena * MaxArena];
};

TBefore Snapshot() {
  TBefore b;
  for (int i = 0; i < 4; ++i) {
    b.Alive[i] = Players[i].Alive;
    b.X[i] = RoundedCellX(Players[i]);
    b.Y[i] = RoundedCellY(Players[i]);
  }
  std::memcpy(b.Flame, Arena.Flame, sizeof b.Flame);
  return b;
}

// Steps into flames seen when deciding, and deaths by one's own bomb, of the frame just played.
void Judge(const TBefore& b, const uint8_t levels[4], TTally& t) {
  for (int i = 0; i < 4; ++i) {
    // A player already dead before the frame is skipped, so a death counts once, in the frame it
    // happens.
    if (!b.Alive[i] || !levels[i]) continue;
    ++t.Decisions;
    const TPlayer& p = Players[i];
    int x = RoundedCellX(p), y = RoundedCellY(p), cell = CellIndex(x, y);
    // The new cell is looked up in the old flames: a fire that started during this frame does not
    // count.
    if ((x != b.X[i] || y != b.Y[i]) && IsLiveFlame(b.Flame[cell])) ++t.IntoFlame[i];
    if (p.Alive || !IsLiveFlame(Arena.Flame[cell]) || Arena.FlameOwner[cell] != i) continue;
    // The condition picks the array, then the slot is raised: with FreezeTime 5, slot 2 adds to
    // Cursed[2].
    ++(p.FreezeTime != 0 || p.MultiBombTime != 0 ? t.Cursed : t.OwnBomb)[i];
  }
}

// One round from Enter to its score screen, or to the cap.
void PlayRound(const TMatchPlan& plan, TTally& t) {
  int32_t before[4];
  std::copy(Scores, Scores + 4, before);
  WindowKeyPress(VK_RETURN);
  for (int f = 0; f < plan.RoundCap && !Waiting; ++f) {
    TBefore b = Snapshot();
    FrameTick();
    // The frame that ends the round sets Waiting and is neither counted nor judged.
    if (!Waiting) ++t.Frames, Judge(b, plan.Levels, t);
  }
  ++t.Rounds;
  if (!Waiting) {
    ++t.CutOff;
    Waiting = true;  // the next Enter builds the next round
    return;
  }
  bool won = false;
  // A winner shows as a changed score, so totals from earlier rounds do no harm.
  for (int i = 0; i < 4; ++i)
    if (Scores[i] != before[i]) ++t.Won[i], won = true;
  if (!won) ++t.NoWinner;
}
}  // namespace

TTally PlayRounds(const TMatchPlan& plan) {
  static TNullPlatform nulls;
  nulls.Install();
  PrepareMatch(std::string(OF_SOURCE_DIR) + "/assets/fulm.ini", plan.Seed);
  NetRole = TNetRole::None;  // nothing to send
  if (!plan.Monsters) Settings.MonsterCount = -1;
  for (int i = 0; i < 4; ++i) {
    Settings.PlayerEnabled[i] = 0;
    BotSettings.Level[i] = plan.Levels[i];
  }
  StartMatch();
  TTally t;
  for (int r = 0; r < plan.Rounds; ++r) PlayRound(plan, t);
  ResetGame();
  return t;
}

std::string Describe(const TMatchPlan& plan, const TTally& t) {
  static const char* names[4] = {"-", "easy", "normal", "hard"};
  std::ostringstream o;
  auto four = [&](const int* v) { o << v[0] << "/" << v[1] << "/" << v[2] << "/" << v[3]; };
  o << "seed " << plan.Seed << " [";
  // Levels index the names directly and must stay within 0 to 3.
  for (int i = 0; i < 4; ++i) o << (i ? " " : "") << names[plan.Levels[i]];
  o << "] rounds " << t.Rounds << " won ";
  four(t.Won);
  o << " all-dead " << t.NoWinner << " cut-off " << t.CutOff << " own-bomb ";
  four(t.OwnBomb);
  o << " cursed ";
  four(t.Cursed);
  o << " into-flame ";
  four(t.IntoFlame);
  // Whole division: 1000 frames over 3 rounds print 333, and no rounds print 0.
  o << " frames/round " << (t.Rounds ? t.Frames / t.Rounds : 0);
  return o.str();
}
