// The network role items of the menu and the session's player notifications.
#include <cstring>

#include "arena/arena.h"
#include "bots/bots.h"
#include "net/Slots.h"
#include "net/net.h"
#include "platform/Platform.h"
#include "settings/settings.h"
#include "shell/shell.h"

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
void ToggleServerRole() {
  NetRole = IsServer() ? TNetRole::None : TNetRole::Server;
  if (IsServer()) OpenFromSettings(true);
}

void ToggleClientRole() {
  NetRole = IsClient() ? TNetRole::None : TNetRole::Client;
  NetCadence = DefaultNetCadence;
  NetFrameCount = 0;
  ForgetGivenSlots();
  if (!IsClient()) return;
  std::memset(Arena.Terrain, TerrainFloor, sizeof Arena.Terrain);
  OpenFromSettings(false);
}

void MemberJoined(const TSessionPlayer& player) {
  Platform.Window->ShowMessage(player.Name + " connected.");
}

// On a server the computer takes over the players of a member who left, unless our own
// computer players' file says not to: otherwise they would run on the last keys it sent.
void MemberLeft(const TSessionPlayer& player) {
  uint8_t slots = ReleaseRemoteSlots(player.Id);
  if (IsServer() && BotSettings.TakeOver) TakeOverSlots(slots);
  Platform.Window->ShowMessage(player.Name + " disconnected.");
}

void ToggleChatWindow() {
  ChatOpen = !ChatOpen;
  Platform.Chat->SetVisible(ChatOpen);
}
