#pragma once
#include <QColor>
#include <QPainter>

// The monster kinds; several looks share a kind in different colours.
enum TCreature { Slime, Spook, Bat, Eyeball, Spider, Fuzzball, Robot, Pumpkin };

// Draws a creature's walking picture 0..3 in a 32 x 32 cell.
void DrawCreature(QPainter& p, TCreature kind, const QColor& colour, int frame);
