#pragma once
// The seven picture slots on QImage: each picture kept as loaded, and a drawable sheet of
// patterns built from it on Rebuild.
#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>
#include <string>

#include "platform/Surface.h"

class TQtImageList : public IImageList {
 public:
  void LoadPicture(int slot, const std::string& file) override;
  void Rebuild(int slot) override;

  // One slot's drawable patterns: the sheet and how many patterns it holds.
  struct TPatterns {
    QImage Sheet;         // RGB32 (opaque slot) or premultiplied ARGB32 with the key cleared
    int Columns = 0;      // patterns to a row
    int Count = 0;        // patterns in the sheet; numbers from Count on draw nothing
    bool Opaque = false;  // the sheet has no transparent pixel
  };
  // The patterns of a slot as last rebuilt; an empty set for a slot number out of range.
  const TPatterns& Patterns(int slot) const;
  // Where pattern p lies in its slot's sheet; an empty rectangle when there is none.
  QRect PatternRect(int slot, int pattern) const;
  // Counts rebuilds, so that a surface knows when the pixels behind a pattern changed.
  uint32_t Generation() const { return generation_; }

 private:
  std::array<QImage, SlotCount> pictures_;  // the pictures as loaded
  std::array<TPatterns, SlotCount> patterns_;
  uint32_t generation_ = 0;
};
