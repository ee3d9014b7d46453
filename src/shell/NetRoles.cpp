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

// Checking a role takes the other one's mark away: a machine is a server or a client.
void IsServer1Click() {
  NetRole = IsServer() ? TNetRole::None : TNetRole::Server;
  if (IsServer()) OpenFromSettings(true);
}

void IsClient1Click() {
  NetRole = IsClient() ? TNetRole::None : TNetRole::Client;
  NetCadence = DefaultNetCadence;
  NetFrameCount = 0;
  if (!IsClient()) return;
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
  if (IsServer() && BotSettings.TakeOver) TakeOverSlots(slots);
  Platform.Window->ShowMessage(player.Name + " disconnected.");
}

void Chat1Click() {
  ChatOpen = !ChatOpen;
  Platform.Chat->SetVisible(ChatOpen);
}
