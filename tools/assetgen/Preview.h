#pragma once
#include <QImage>
#include <QString>

// A developer's view of a picture: patterns enlarged, numbered, the key colour in magenta.
void WriteContactSheet(const QImage& picture, int patternWidth, int patternHeight, bool transparent,
                       unsigned keyColour, const QString& path);

// The pictures of one output folder composed into a small arena scene, enlarged.
void WriteMockArena(const QString& assetDir, const QString& mapFile, int variant,
                    const QString& path);
