#pragma once
#include <QColor>
#include <QImage>
#include <QString>

// The four player colours, shared by the player and the warrior pictures.
QColor PlayerColour(int player);

// The pictures of the game, each at the pattern layout the game reads.
QImage PlayersPicture();
QImage WarriorPicture();
QImage MapPicture(int style);  // 0 classic, 1 bright, 2 dark
QImage BombsPicture();
QImage ExplosePicture();
QImage MonstersPicture();
QImage InvulPicture();

// Synthesises the ten sounds into dir as NAME.wav.
void WriteSounds(const QString& dir);
