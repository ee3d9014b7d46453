// The network role items of the menu and the session's player notifications.
#include <cstring>

#include "arena/pole.h"
#include "bots/bots.h"
#include "net/net.h"
#include "platform/Platform.h"
#include "settings/Unit1.h"
#include "shell/Main.h"

TNetRunNames NetRunNames;

std::string RunSessionName() {
  return NetRunNames.Session.empty() ? Settings.SessionName.Str() : NetRunNames.Session;
}

std::string RunPlayerName() {
  return NetRunNames.Player.empty() ? Settings.NetPlayerName.Str() : NetRunNames.Player;
}

namespace {
// A session of the settings' provider, created or joined.
void OpenFromSettings(bool create) {
  Session->SelectProvider(Settings.DefaultProvider.Str());
  Session->Open(RunSessionName(), RunPlayerName(), create);
}
}  // namespace

void IsServer1Click() {
  Menu.IsServer1 = !Menu.IsServer1;
  if (Menu.IsServer1) OpenFromSettings(true);
}

void IsClient1Click() {
  Menu.IsClient1 = !Menu.IsClient1;
  NetCadence = 3;
  NetFrameCount = 0;
  if (!Menu.IsClient1) return;
  std::memset(Arena.Terrain, TerrainFloor, sizeof Arena.Terrain);
  OpenFromSettings(false);
}

void DXPlay1AddPlayer(const TSessionPlayer& player) {
  Platform.Window->ShowMessage(player.Name + " connected.");
}

// On a server the computer takes over the players of a member who left, unless our own
// computer players' file says not to: otherwise they would run on the last keys it sent.
void DXPlay1DeletePlayer(const TSessionPlayer& player) {
  uint8_t slots = ReleaseRemoteSlots(player.Id);
  if (Menu.IsServer1 && BotSettings.TakeOver) TakeOverSlots(slots);
  Platform.Window->ShowMessage(player.Name + " disconnected.");
}

void Chat1Click() {
  Menu.Chat1 = !Menu.Chat1;
  Platform.Chat->SetVisible(Menu.Chat1);
}
