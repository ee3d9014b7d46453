// The network role items of the menu and the session's player notifications.
#include <algorithm>
#include <cstring>

#include "arena/arena.h"
#include "bots/bots.h"
#include "net/Slots.h"
#include "net/net.h"
#include "platform/Platform.h"
#include "settings/settings.h"
#include "shell/shell.h"

TNetRunNames NetRunNames;
uint8_t SteeredThisMatch = 0;
TArenaSize AnnouncedArena;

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

// A client replays over an empty floor until the frames come.
void FloorTheArena() { std::memset(Arena.Terrain, TerrainFloor, sizeof Arena.Terrain); }

// Remote slots that a member in the session steers now (bit i slot i).
uint8_t OwnedRemoteSlots() {
  uint8_t slots = 0;
  for (int slot = 0; slot < PlayerSlots; ++slot)
    if (Settings.PlayerRemote[slot] && RemoteOwners[RemoteRank(slot)].Member != 0)
      slots |= static_cast<uint8_t>(1 << slot);
  return slots;
}

// The notices go to the window, which folds them into one already up.
void ShowNotices() {
  Platform.Window->ShowNotice(Notices.Text());
  if (!Platform.Window->NoticeShowing()) Notices.Clear();
}

void PostNotice(const std::string& name, bool joined) {
  Notices.Add(name, joined);
  ShowNotices();
}

// A watcher presses no Start: its window takes the host's arena as soon as it is told (its own
// settings' before), and at first the tiles of its settings, as a round would, so that the
// first frame that comes shows whole.
void ShowWatchedArena() {
  const bool told = HostArena.Width > 0;
  Arena.Width = std::clamp<int>(told ? HostArena.Width : Settings.ArenaWidth, 1, MaxArena);
  Arena.Height = std::clamp<int>(told ? HostArena.Height : Settings.ArenaHeight, 1, MaxArena);
  const bool first = !SurfaceSized;
  SizeSurfaceToArena(Arena.Width, Arena.Height);
  if (!first) return;
  Platform.Images->LoadPicture(SlotMap, Settings.MapPicture.Str());
  Platform.Images->Rebuild(SlotMap);
}

// This machine is in a session: nobody watches yet; a joiner forgets the slots and the frames
// still waiting of an earlier session, and a watcher says at once that it only watches.
void JoinedOurselves(const TSessionPlayer& self) {
  ForgetWatchers();
  if (self.Id == HostMemberId) return;
  ForgetGivenSlots();
  Playout.Clear();
  if (!Watching()) return;
  AskForSlots();
  if (!SurfaceSized) ShowWatchedArena();  // a host that tells no arena
}
}  // namespace

void ApplyRoleCadence() {
  NetFrameCount = 0;
  NetCadence = RoleNetCadence;
  ApplyNetSpeed();
}

// Checking a role takes the other one's mark away: a machine is a server or a client.
void ToggleServerRole() {
  NetRole = IsServer() ? TNetRole::None : TNetRole::Server;
  if (!IsServer()) return;
  ApplyRoleCadence();
  OpenFromSettings(true);
}

bool ToggleClientMark() {
  ForgetGivenSlots();  // slots a dedicated server gave belong to that session only
  NetRole = IsClient() ? TNetRole::None : TNetRole::Client;
  ApplyRoleCadence();
  if (!IsClient()) return false;
  FloorTheArena();
  HostArena = {};  // its own arena size until the host tells it the host's
  Session->SelectProvider(Settings.DefaultProvider.Str());
  return true;
}

void ToggleClientRole() {
  if (ToggleClientMark()) Session->Open(RunSessionName(), RunPlayerName(), false);
}

void TakeSessionRole(bool created) {
  NetRole = created ? TNetRole::Server : TNetRole::Client;
  ApplyRoleCadence();
  if (!created) FloorTheArena();  // the arena the host told during the join stays
}

bool RoundInPlay() { return SurfaceSized && !Waiting; }

void AnnounceArena(int width, int height) {
  AnnouncedArena = {width, height};
  SendArenaSize(width, height);
}

void AnnounceArenaToNewcomer() {
  if (SurfaceSized)
    AnnounceArena(Arena.Width, Arena.Height);
  else
    AnnounceArena(std::clamp<int>(Settings.ArenaWidth, 1, MaxArena),
                  std::clamp<int>(Settings.ArenaHeight, 1, MaxArena));
}

void MemberJoined(const TSessionPlayer& player) {
  if (IsServer()) AnnounceArenaToNewcomer();
  const bool ourselves = player.Id == Session->SelfId();
  if (ourselves) JoinedOurselves(player);
  PostNotice(player.Name, true);
  if (ourselves && player.Id != HostMemberId && Watching()) MemberWatches(player);
}

void MemberWatches(const TSessionPlayer& player) {
  Notices.AddWatcher(player.Name);
  ShowNotices();
}

// On a server the computer takes over the players of a member who left, unless our own
// computer players' file says not to: otherwise they would run on the last keys it sent. It
// takes too every slot steered in this match that nobody steers now, so that a member whose
// keys never reached us (a rejoin, a leave noticed late) leaves no player standing. A watcher
// steered nothing: its leaving changes no slot.
void MemberLeft(const TSessionPlayer& player) {
  if (IsWatching(player.Id)) {
    ForgetWatcher(player.Id);
  } else {
    uint8_t slots = ReleaseRemoteSlots(player.Id);
    slots |= SteeredThisMatch & ~OwnedRemoteSlots();
    if (IsServer() && BotSettings.TakeOver) TakeOverSlots(slots);
  }
  PostNotice(player.Name, false);
}

// At a round's start: the slots steered so far are remembered, and a member who came back
// gets its players back from the computer.
void GiveBackSteeredSlots() {
  const uint8_t owned = OwnedRemoteSlots();
  SteeredThisMatch |= owned;
  for (int slot = 0; slot < PlayerSlots; ++slot)
    if (owned & (1 << slot)) TakenOver[slot] = BotOff;
}

// The arena's word comes before the first frame, even while the join is still under way.
void FollowHostArena() {
  if (!IsServer() && Watching()) return ShowWatchedArena();
  if (!IsClient() || !SurfaceSized) return;  // the client's next round takes the size
  Arena.Width = HostArena.Width;
  Arena.Height = HostArena.Height;
  SizeSurfaceToArena(Arena.Width, Arena.Height);
}

void ToggleChatWindow() {
  ChatOpen = !ChatOpen;
  Platform.Chat->SetVisible(ChatOpen);
}
