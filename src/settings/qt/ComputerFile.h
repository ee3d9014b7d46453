#pragma once
// Our own small file beside fulm.ini: which players the computer plays, at which level, and
// whether a server hands the players of a member who left to the computer. An INI file:
//
//   [Computer]
//   Player1=off          ; off, easy, normal or hard, for players 1 to 4
//   Player2=normal
//   TakeOver=true        ; a network server's computer takes over a member who left
//   TakeOverLevel=normal
#include <QString>

#include "bots/bots.h"

inline constexpr const char* ComputerFileName = "computer.ini";

// The file's settings; a missing or broken file, or a value that is not a level, gives no
// computer player (and the take-over as TBotSettings starts it).
TBotSettings ReadComputerFile(const QString& path);
// Writes the settings whole; false when the file could not be written.
bool WriteComputerFile(const QString& path, const TBotSettings& s);
// The name of a level as the file and the dialog write it, and back (BotOff for others).
QString LevelName(uint8_t level);
uint8_t LevelNamed(const QString& name);
