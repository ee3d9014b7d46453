#pragma once
#include <QColor>
#include <QImage>

// Pattern-wide touches applied after drawing.

// Every drawn pixel moved towards colour by amount (0..1), keeping its coverage.
QImage Tinted(const QImage& img, const QColor& colour, double amount);
// Every drawn pixel recoloured by its brightness onto an ice ramp.
QImage Iced(const QImage& img);
// The figure encased in ice: an icy tint, frost glints and a cold rim.
QImage Frosted(const QImage& img);
// About `fraction` of the drawn pixels dropped in a fixed noise order, for dissolving.
QImage Dissolved(const QImage& img, double fraction, int seed);
