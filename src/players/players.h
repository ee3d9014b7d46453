#pragma once
// The player record, its start values, the player step, pick-ups and deaths.
#include <cstdint>

#include "core/Sizes.h"

// One player slot.
struct TPlayer {
  int32_t Ticks;          // steps taken; never reset (GodMode overlay phase)
  int32_t SpriteBase;     // first pattern: Index*20, or Index*20 + 80 in Monster form
  int32_t Index;          // slot 0..3
  int32_t Pattern;        // Facing*5 + walk frame (frame 4 is also the frozen picture)
  int32_t Facing;         // 0 right, 1 up, 2 left, 3 down
  int32_t AnimDelay;      // frames since the walk frame last changed
  int32_t X;              // column of the player's cell
  int32_t Y;              // row of the player's cell
  long double OffsetX;    // pixels toward column X + 1, 0..32
  long double OffsetY;    // pixels toward row Y + 1, 0..32
  long double Speed;      // pixels per 1/60 s
  int32_t BombLength;     // blast length of the player's bombs
  int32_t BombsLeft;      // bombs the player may still lay
  uint8_t Keys[6];        // virtual-key codes: Up, Down, Left, Right, Bomb, Trigger
  bool Alive;             // in play
  int32_t TriggerTime;    // power: new bombs wait for the trigger key
  int32_t BombClipTime;   // power: walks through bombs
  int32_t BombLiveTime;   // power: own flames do not harm
  int32_t NoClipTime;     // power: walks through wood
  int32_t GodTime;        // power: nothing harms
  int32_t MultiBombTime;  // curse: lays a bomb whenever it can
  int32_t FreezeTime;     // curse: cannot move, turn or lay bombs
  int32_t MonsterTime;    // power: kills by touch, safe from monsters
  bool Warcraft;          // drawn from the warrior pictures, five-frame walk
};
extern TPlayer Players[PlayerSlots];
extern uint8_t ComputerLevel[PlayerSlots];  // computer level driving each slot this round; 0 none
extern uint8_t ComputerKeys[PlayerSlots];   // the computer's key byte of each computer-driven slot

inline constexpr long double MaxSpeed = 7.5L;  // pixels per 1/60 s, at most

// Start values of a slot for the current arena and settings.
void InitPlayer(TPlayer& player, const uint8_t keys[6], int index);
// The key bytes of the four slots in one frame, whatever drives each slot.
struct TFrameInput {
  uint8_t Keys[PlayerSlots];  // per slot: bits 1, 2, 4, 8, 16, 32 for Up, Down, Left, Right, Bomb,
                              // Trigger
};
// One frame of rules for the living players, in slot order, from this frame's input.
void StepPlayers(const TFrameInput& input);
// One frame of rules for one living player with its key byte of the frame.
void StepPlayer(TPlayer& player, uint8_t keys);
// Gives each owner the bombs of its that went off (the arena's BombsReturned), and clears them.
void TakeBackBombs();
// Second half of the step on the rounded cell: deaths, then the pick-up.
void PlayerDeathsAndPickUp(TPlayer& player, int cx, int cy);
// A duration of BonusTimes scaled to the frame rate (times of 5 or less unchanged).
int32_t ScaleTime(int32_t t);
// The rounded cell of a player.
int RoundedCellX(const TPlayer& player);
int RoundedCellY(const TPlayer& player);
// Pixel position on the surface: cell * 32 + offset rounded half to even.
int PixelX(const TPlayer& player);
int PixelY(const TPlayer& player);
// The key byte of a player from the keyboard snapshot: bits 1, 2, 4, 8, 16, 32.
uint8_t PlayerKeyByte(const TPlayer& player);

// The timed power set by each BonusTimes entry (Trigger .. Monster); the ShowMap entry is the
// arena's reveal and has none.
extern int32_t TPlayer::*const TimedPowers[9];
// An offset rounded to whole pixels, halves to even.
int RoundPixels(long double offset);
// The index into RemoteKeys of a remote slot: the remote slots before it.
int RemoteRank(int slot);
// Whether the player may step into cell (x, y): floor (or, with NoClip, anything but a pillar
// or the outside) that holds no bomb (unless BombClip).
bool Enterable(const TPlayer& player, int x, int y);
// Alignment, motion along the row or column and the cell advance for one wished direction.
void MovePlayer(TPlayer& player, int dirX, int dirY);
// Whether (x, y) is a cell of the arena (a slot placed before any arena was built is not).
bool OnArena(int x, int y);
// Deaths of a player standing on (cx, cy): a fallen pillar, flames, Monster-form players,
// monsters.
void PlayerDeaths(TPlayer& player, int cx, int cy);
// Takes (or, off the floor, wipes out) the bonus lying on (cx, cy).
void PickUpItem(TPlayer& player, int cx, int cy);

// Puts every player slot back to its start-up state (all zero).
void ResetPlayers();
