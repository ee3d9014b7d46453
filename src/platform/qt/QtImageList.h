#pragma once
// The seven picture slots on QImage: each picture is converted once, as it is loaded, into the
// patterns the surface draws from, which they become on the next Rebuild: an opaque picture as
// a whole sheet, a transparent one as its drawn pixels only.
#include <QDateTime>
#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>
#include <string>

#include "platform/Surface.h"
#include "platform/qt/SpriteRuns.h"

class TQtImageList : public IImageList {
 public:
  void LoadPicture(int slot, const std::string& file) override;
  void Rebuild(int slot) override;

  // One slot's drawable patterns and how many there are.
  struct TPatterns {
    QImage Sheet;         // an opaque slot's picture, RGB32; null for a transparent slot
    TSpriteRuns Runs;     // a transparent slot's drawn pixels
    int Columns = 0;      // patterns to a row
    int Count = 0;        // patterns in the sheet; numbers from Count on draw nothing
    bool Opaque = false;  // the sheet has no transparent pixel
  };
  // The patterns of a slot as last rebuilt; an empty set for a slot number out of range.
  const TPatterns& Patterns(int slot) const;
  // Where pattern p lies in its slot's sheet; an empty rectangle when there is none.
  QRect PatternRect(int slot, int pattern) const;
  // Counts rebuilds that changed a sheet, so that a surface knows when the pixels behind a
  // pattern changed.
  uint32_t Generation() const { return generation_; }

  // Which file a sheet was read from, as it was then.
  struct TFileStamp {
    QString Path;
    qint64 Size = -1;
    QDateTime Changed;
    bool operator==(const TFileStamp&) const = default;
  };

 private:
  std::array<TPatterns, SlotCount> pending_;  // patterns loaded since the last rebuild
  std::array<bool, SlotCount> loaded_{};      // which slots have pending patterns
  std::array<TFileStamp, SlotCount> stamps_;  // the file of each slot's latest sheet
  std::array<TPatterns, SlotCount> patterns_;
  uint32_t generation_ = 0;
};
