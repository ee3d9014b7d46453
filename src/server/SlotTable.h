#pragma once
// Which member of a dedicated server's session plays which player slot: each joiner gets the
// first free slots, as many as it asks for; a slot nobody holds is the computer's.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Sizes.h"
#include "net/Slots.h"

class TSlotTable {
 public:
  // One member in the session, in the order they came.
  struct TMember {
    uint32_t Id = 0;
    std::string Name;
    int Wanted = 0;      // slots it asks for: none until it first speaks
    bool Asked = false;  // it asked, or sent keys and so asked for one
    uint8_t Slots = 0;   // bit i: slot i
  };

  // A member came: it gets slots when it asks, or sends its first keys (a client that knows
  // nothing of slots), so that a spectator never holds one.
  void Join(uint32_t id, const std::string& name);
  // A member went; the slots it held, the computer's again, which others may now be given.
  uint8_t Leave(uint32_t id);
  // The first keys of a member that never asked: it wants one slot. The slots it holds.
  uint8_t KeysCame(uint32_t id);
  // A member asks for `count` slots: it gives up what is beyond the count at once, and gets
  // more only while free slots are left. The slots it holds afterwards.
  uint8_t Ask(uint32_t id, int count);
  // Hands free slots to every member short of its request, the earliest comers first; the
  // slots handed out now.
  uint8_t Fill();

  const TMember* Find(uint32_t id) const;
  // The member holding `slot`; nullptr for the computer.
  const TMember* Holder(int slot) const;
  // Slots no member holds (bit i: slot i).
  uint8_t ComputerSlots() const;
  // Members that hold a slot.
  int Playing() const;
  // Every member's slots, for the KindSlots message.
  std::vector<TSlotGrant> Grants() const;
  const std::vector<TMember>& Members() const { return members_; }

 private:
  TMember* Get(uint32_t id);
  std::vector<TMember> members_;
};
