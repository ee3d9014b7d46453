// The frame's input record, gathered from whatever drives each slot.
#include "core/Sizes.h"
#include "net/net.h"
#include "players/players.h"
#include "settings/settings.h"
#include "shell/shell.h"

uint8_t PlayerInputByte(const TPlayer& p) {
  if (ComputerLevel[p.Index]) return ComputerKeys[p.Index];
  if (!Settings.PlayerRemote[p.Index]) return PlayerKeyByte(p);
  return RemoteKeys[RemoteRank(p.Index)];
}

// Each slot's byte is taken once, before any player steps.
TFrameInput GatherFrameInput() {
  TFrameInput input;
  for (int i = 0; i < PlayerSlots; ++i) input.Keys[i] = PlayerInputByte(Players[i]);
  return input;
}
