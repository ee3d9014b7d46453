#pragma once
// The settings record, its file and the key table.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/Sizes.h"

// A short string of fixed capacity: a length byte, then N characters (code page 1251).
template <int N>
struct TShortString {
  uint8_t Len;                        // 0..N
  char Chars[N];                      // bytes past Len are kept as they are
  std::string Str() const;            // the Len characters (Len capped at N)
  void Set(const std::string& text);  // cut to N; bytes past the new length untouched
};

// A stored flag: 0 false, any other byte true (kept as read).
using TBool = uint8_t;

#pragma pack(push, 1)
// The one settings record, stored byte for byte as "fulm.ini".
struct TGameSettings {
  int32_t ArenaWidth;                         // cells
  int32_t ArenaHeight;                        // cells
  TBool PlayerEnabled[PlayerSlots];           // player 1..4 takes part
  TShortString<15> PlayerNames[PlayerSlots];  // shown only in the dialog
  int32_t BonusCounts[12];                    // hidden bonuses per kind, Power .. Monster
  int32_t WoodCount;                          // wooden blocks (follows BonusCounts directly)
  uint8_t PlayerKeys[PlayerSlots][6];  // key-table indexes: Up, Down, Left, Right, Bomb, Trigger
  int32_t BonusTimes[9];               // 1/60 s: Trigger, BombLive, BombClip, GodMode, Freeze,
                                       // NoClip, ShowMap, MultiBomb, Monster
  TShortString<250> MapPicture;        // tile picture loaded at round setup
  TBool PlayerWarcraft[PlayerSlots];   // drawn from the warrior picture
  TBool PlayerRemote[PlayerSlots];     // steered from (server) / sent to (client) the network
  uint8_t Reserved1;                   // kept as read
  int32_t BombTime;                    // fuse in 1/60 s
  int32_t InitialBombs;                // bombs at round start
  int32_t InitialBombLength;           // blast length at round start
  int32_t InitialSpeed;                // speed x 10 at round start
  TBool AutoBonuses[9];                // powers every player starts with (BonusTimes order)
  uint8_t Reserved2[3];                // kept as read
  int32_t NetTimings[6];               // send interval: server 60/30/15, client 60/30/15
  TShortString<200> DefaultProvider;   // service provider of new sessions
  TShortString<20> SessionName;        // network session name
  TShortString<20> NetPlayerName;      // this machine's name in the session
  uint8_t Reserved3;                   // kept as read
  int16_t MonsterCount;                // round setup spawns MonsterCount + 1 monsters
  TBool SoundOn;                       // sound wanted, applied at every load
  uint8_t Reserved4;                   // kept as read
  int16_t DefaultFps;                  // 60, 30 or 15, applied at every load
  uint8_t Reserved5[2];                // kept as read
};
#pragma pack(pop)
static_assert(sizeof(TGameSettings) == 752);

extern TGameSettings Settings;  // the one settings record; zero at start-up

inline constexpr const char* SettingsFileName = "fulm.ini";

// A failed file step: its text is what the error box shows ("File not found", ...).
class TIOError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads one record from the file into `into`. A file shorter than the record has already
// been copied over the front of `into` when the shortage is reported. Throws TIOError.
void ReadSettingsFile(const std::string& path, TGameSettings& into);
// Writes the record whole; the previous file survives a failed save. Throws TIOError.
void WriteSettingsFile(const std::string& path, const TGameSettings& from);
// The error text of an errno value, in the words of the error box.
std::string IOErrorText(int err);
// The file a save writes first, beside `path`, before it is renamed over it.
std::string PendingSaveName(const std::string& path);
// Removes the pending saves beside `path` whose process no longer runs.
void RemoveStalePendingSaves(const std::string& path);

// The file half of loading: reads "fulm.ini" into Settings (throws TIOError).
void LoadSettings();

// One entry of the key table: the name shown to the user and the virtual-key code the game tests.
struct TKeyEntry {
  const char* Name;
  uint8_t Code;
};
// The key table; a stored key binding is an index into it.
inline constexpr int KeyCount = 92;
extern const TKeyEntry KeyTable[KeyCount];
// Virtual-key code of a stored key index; 0 (never down) above the table.
uint8_t KeyCodeOf(uint8_t index);
// A player's six stored indexes as key codes, in the order Up, Down, Left, Right, Bomb, Trigger.
void PlayerKeyCodes(int player, uint8_t codes[6]);
// Dialog row (Left, Right, Down, Up, Bomb, Trigger) -> byte of the player's group.
inline constexpr int KeyRowByte[6] = {2, 3, 1, 0, 4, 5};
// The name shown for a stored key index; "(none)" above the table.
std::string KeyNameOf(int index);

extern int32_t PendingKeyRow;     // dialog row (0..5) of the binding being changed
extern int32_t PendingKeyPlayer;  // player (0..3) whose binding is being changed

// Reads a whole number as the number prompt does: leading blanks, a sign, "$" or "0x" for
// hexadecimal. `value` gets the number read up to the first character that does not fit
// (0 when none); returns whether the whole text was one number.
bool ParseWholeNumber(const std::string& text, int32_t& value);

// The values the options dialog shows before any file was loaded; the key lists read
// KP_4, KP_6, KP_2, KP_8, KP_0, Enter. Fields the dialog does not show are zero.
TGameSettings BuiltInSettings();

// Puts Settings and the pending key change back to their start-up state (all zero).
void ResetSettings();
