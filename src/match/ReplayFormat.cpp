/*
 * Lays out the header and the round record in the field order that ReadFields and ReadRound take
 * them back, so a change of order or width here needs the same change there.
 */
#include "match/ReplayFormat.h"

#include "match/ReplayBytes.h"

std::string EncodeHeader(const TReplayHeader& header) {
  std::string fields;
  PutString(fields, header.GameVersion);
  PutNumber(fields, header.FrameRate, 2);
  PutNumber(fields, header.Cadence, 2);
  PutNumber(fields, header.ArenaWidth, 1);
  PutNumber(fields, header.ArenaHeight, 1);
  PutString(fields, header.MapPicture);
  // No slot count is stored, so changing PlayerSlots changes the layout of the file.
  for (const TReplaySlot& slot : header.Slots) {
    PutNumber(fields, static_cast<uint8_t>(slot.Kind), 1);
    PutString(fields, slot.Name);
  }
  PutNumber(fields, static_cast<uint64_t>(header.StartTime), 8);
  std::string bytes(ReplayMagic);
  PutNumber(bytes, header.Version, 2);
  PutNumber(bytes, fields.size(), 4);
  return bytes + fields;
}

std::string EncodeRound(const TReplayRound& round) {
  std::string body;
  PutNumber(body, round.Number, 4);
  PutNumber(body, round.FirstFrame, 4);
  PutNumber(body, round.ArenaWidth, 1);
  PutNumber(body, round.ArenaHeight, 1);
  PutString(body, round.MapPicture);
  return body;
}
