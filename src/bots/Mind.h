#pragma once
// Pieces shared by the computer players' frame loop and their decision.
#include <cstdint>

struct TPlayer;

// How a computer player plays: its level's reaction delay and mistakes, and its own leanings.
struct TBotTraits {
  int32_t LookEvery;     // reaction delay: 1/60 s between two looks at the arena
  int32_t PauseOn;       // 1/60 s it stands on a reached goal before it looks again, at most
  int32_t CarelessIn;    // one bomb in this many is laid without a way out; 0 never
  int32_t StrayIn;       // one look in this many takes a random open step; 0 never
  int32_t Margin;        // 1/60 s of slack it keeps between itself and a blast
  int32_t HuntValue;     // worth of an opponent in the cross of a bomb it could lay
  int32_t Greed;         // percent: how much the bonuses are worth to it
  bool Sound;            // lays a bomb only with a way out that leads on, away from monsters
  bool Cautious;         // lays a bomb only with a way out that opponents' bombs cannot block
  bool Punishes;         // counts an opponent that stands still or is frozen as cornered
  int32_t ChainSlack;    // 1/60 s of slack beyond Margin it keeps when it lays a bomb in a cross
                         // it flees, to trap an opponent with the early blast; -1 never does
  int32_t BoldAfter;     // 1/60 s into a round after which every opponent a bomb would catch is
                         // worth its full hunt value, cornered or not; 0 from the start
  int32_t NoticeWithin;  // 1/60 s: an opponent's bomb is seen only once its fuse is this short
  bool KnowsCurses;      // knows what the curses do: lays no bomb while a Freeze lies open
                         // where the player or, for a cautious one, an opponent gets to before
                         // the bomb goes off (frozen in its own cross, it dies there), and takes
                         // a MultiBomb before an opponent near it can lay it on it; one that
                         // does not know them takes them only in passing
  bool Merciful;         // springs no trap: lays no bomb that leaves an opponent no way out
};
extern const TBotTraits BotTraits[4];  // by level; entry 0 reckons an opponent's way out

// The longest walk a look plans, in cells.
inline constexpr int MaxRoute = 64;

// What one computer player carries from frame to frame.
struct TBotMind {
  TBotTraits Traits{};        // its level's, with its own leanings drawn at round start
  int32_t Wait = 0;           // frames until it looks at the arena again
  bool Planned = false;       // it has looked at the arena in this round
  int16_t Route[MaxRoute]{};  // padded cells to walk through, in order, the goal last
  int16_t RouteLength = 0;    // cells in Route
  int16_t RouteAt = 0;        // index of the cell it is walking to
  int16_t Goal = -1;          // padded cell the route ends on; -1 none
  bool Bomb = false;          // it lays a bomb on its cell in this frame
  bool Trigger = false;       // it fires its held bombs in this frame
  int32_t HeldFor = 0;        // frames its bombs have waited for its trigger
  int32_t Age = 0;            // frames it has played in this round
};

// The computer players' own generator: 0..n-1, never the game's Random.
int32_t BotRandom(int32_t n);

// Frames each player has stood on the same spot (for every slot, computer or not).
extern int32_t StillFor[4];

// A look at the arena: the route `player` walks next, and whether it lays a bomb or fires its
// held bombs in this frame.
void LookAtArena(const TPlayer& player, TBotMind& mind);
// Whether a cell of the arena holds a live flame now.
bool Burning(int x, int y);

// The traits every computer player fights a round out with once nobody is left to play well
// for.
extern const TBotTraits FinishTraits;
// A new round: nobody seen, nothing to finish.
void ForgetRoundWatch();
// Once per frame, before the decisions: notes who is in play and, once every person of the
// round is out or a round no person plays in has become a standoff, changes the traits of the
// matched computer players in `minds` (by slot) so that they end it. A lone best player, whose
// level no other living one matches, keeps its care: it has won, or it wins on its edge.
void WatchRound(TBotMind minds[4]);
// Whether the computer players of this round are fighting it out.
bool FinishingRound();
