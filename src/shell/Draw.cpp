// Drawing of a frame from what its update left, each picture also recorded in the draw list for
// the clients.
#include <string>

#include "arena/arena.h"
#include "core/Sizes.h"
#include "monsters/monsters.h"
#include "net/net.h"
#include "platform/Platform.h"
#include "players/players.h"
#include "settings/settings.h"
#include "shell/shell.h"

void DrawRecorded(int slot, int pattern, int x, int y) {
  Platform.Surface->Draw(slot, pattern, x, y);
  RecordDraw(x, y, slot, pattern);
}

namespace {
// Whether the blink phase of a period of 20/60 s is on in frame `count`.
bool BlinkOn(int32_t count) { return (count / (20 / SpeedFactor)) % 2 != 0; }

// Terrain and lying bonus of one cell as the frame met them; plain floor and the arena's own
// pillars are not recorded, as the client's base grid draws them, but a fallen pillar is.
void DrawCellGround(const TCellView& view, bool fallen, int cx, int cy) {
  int code = view.Terrain;
  if (ShowMapBlink && code == TerrainWood && view.Item != 0) code = TerrainWoodShown;
  Platform.Surface->Draw(SlotMap, MapRowPatterns * Arena.Variant + code, cx, cy);
  if ((code != TerrainPillar || fallen) && code != TerrainFloor) RecordDraw(cx, cy, SlotMap, code);
  if (view.Terrain == TerrainFloor && view.Item != 0)
    DrawRecorded(SlotMap, view.Item + (BlinkOn(FrameCount) ? MapRowPatterns : 0), cx, cy);
}

// Flame and item explosion of one cell, each as it showed before its stage advanced.
void DrawCellBlast(const TCellView& view, int cx, int cy) {
  if (IsLiveFlame(view.Flame)) DrawRecorded(SlotBombs, view.Flame + 24, cx, cy);
  if (IsItemExplosion(view.ItemBlast))
    DrawRecorded(SlotExplose, view.ItemBlast - FlameItemExplosion, cx, cy - 9);
}

// Sets the parts of the canvas font that a drawing step names.
void SetFont(TTextColour colour, int size) {
  Platform.Surface->Font.Colour = colour;
  Platform.Surface->Font.Size = size;
}
}  // namespace

void ArenaPass() {
  for (int x = 0; x < Arena.Width; ++x) {
    for (int y = 0; y < Arena.Height; ++y) {
      const int cell = CellIndex(x, y);
      const TCellView& view = CellViews[cell];
      DrawCellGround(view, Arena.Fallen[cell] == FallenPillar, CellPixels * x, CellPixels * y);
      DrawCellBlast(view, CellPixels * x, CellPixels * y);
    }
  }
}

void BombPass() {
  for (const TBombView& bomb : BombViews)
    DrawRecorded(SlotBombs, bomb.Picture, CellPixels * bomb.X, CellPixels * bomb.Y);
}

void DrawMonsters() {
  for (TMonster* m : Monsters)
    if (m && m->InUse)
      DrawRecorded(SlotMonsters, m->PictureBase + m->Frame, MonsterPixelX(*m), MonsterPixelY(*m));
}

void DrawPlayers() {
  for (const TPlayer& p : Players) {
    if (!p.Alive) continue;
    int px = PixelX(p), py = PixelY(p);
    if (p.Warcraft)
      DrawRecorded(SlotWarrior, p.SpriteBase + p.Pattern, px - 16, py - 16);
    else
      DrawRecorded(SlotPlayers, p.SpriteBase + p.Pattern, px, py);
    if (p.GodTime != 0) DrawRecorded(SlotInvul, (p.Ticks / 8) % 3, px - 16, py - 16);
    DrawPowerLetters(px, py, PowerLetters(PowerBitsOf(p.Index)));
  }
}

void DrawFpsText() {
  if (ShowFps)
    Platform.Surface->TextOut(10, 10, "FPS: " + std::to_string(Platform.Timer->MeasuredFps()));
}

void DrawScoreScreen() {
  Platform.Surface->FillBlack();
  int r = 0;
  for (int i = 0; i < PlayerSlots; ++i) {
    if (!TookPart[i]) continue;
    int y = 50 + 40 * r++;
    DrawRecorded(SlotPlayers, Players[i].SpriteBase, 32, y);
    SetFont(TTextColour::Lime, 16);
    Platform.Surface->TextOut(70, y, "Score: " + std::to_string(Scores[i]));
    RecordDraw(70, y, TextScore, Scores[i]);
    if (Settings.PlayerRemote[i]) Platform.Surface->TextOut(170, y, "[remote]");
  }
  SetFont(TTextColour::Red, 8);
  Platform.Surface->TextOut(32, 50 + 40 * r, "Press Enter to begin...");
  RecordDraw(32, 50 + 40 * r, TextPrompt, 0);
  Platform.Surface->Flip();
}
