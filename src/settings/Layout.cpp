// The record's byte layout is the file format: every field must sit at its file offset.
#include <cstddef>

#include "settings/settings.h"

// A field that moves stops the build, with its name as the message.
#define OF_AT(field, offset) static_assert(offsetof(TGameSettings, field) == (offset), #field)
OF_AT(ArenaWidth, 0);
OF_AT(ArenaHeight, 4);
OF_AT(PlayerEnabled, 8);
OF_AT(PlayerNames, 12);
// Four names of 16 bytes follow offset 12: 12 + 64 = 76.
OF_AT(BonusCounts, 76);
OF_AT(WoodCount, 124);
OF_AT(PlayerKeys, 128);
OF_AT(BonusTimes, 152);
OF_AT(MapPicture, 188);
// The 251-byte picture name ends here, 188 + 251 = 439; byte-sized fields need no alignment, so
// odd offsets hold.
OF_AT(PlayerWarcraft, 439);
OF_AT(PlayerRemote, 443);
OF_AT(Reserved1, 447);
OF_AT(BombTime, 448);
OF_AT(InitialBombs, 452);
OF_AT(InitialBombLength, 456);
OF_AT(InitialSpeed, 460);
OF_AT(AutoBonuses, 464);
OF_AT(Reserved2, 473);
OF_AT(NetTimings, 476);
OF_AT(DefaultProvider, 500);
OF_AT(SessionName, 701);
OF_AT(NetPlayerName, 722);
OF_AT(Reserved3, 743);
OF_AT(MonsterCount, 744);
OF_AT(SoundOn, 746);
OF_AT(Reserved4, 747);
OF_AT(DefaultFps, 748);
OF_AT(Reserved5, 750);
#undef OF_AT
// A length byte plus the characters, with no padding between or after.
static_assert(sizeof(TShortString<15>) == 16 && sizeof(TShortString<250>) == 251);
