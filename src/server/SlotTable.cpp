// Slots handed out in the order members came, lowest slot first.
#include "server/SlotTable.h"

#include <algorithm>
#include <bit>

// A second Join under a known id changes nothing, not even the name.
void TSlotTable::Join(uint32_t id, const std::string& name) {
  if (!Get(id)) members_.push_back({id, name, 0, false, 0});
}

uint8_t TSlotTable::KeysCame(uint32_t id) {
  const TMember* m = Find(id);
  if (!m) return 0;
  // Asked is tested, not Slots, so keys from a member that asked for 0 slots, or found none free,
  // leave its request as it is.
  return m->Asked ? m->Slots : Ask(id, 1);
}

uint8_t TSlotTable::Leave(uint32_t id) {
  auto it = std::find_if(members_.begin(), members_.end(), [id](auto& m) { return m.Id == id; });
  if (it == members_.end()) return 0;
  // Copied before the erase, which ends the member; the freed slots wait for the next Fill.
  const uint8_t freed = it->Slots;
  members_.erase(it);
  return freed;
}

uint8_t TSlotTable::Ask(uint32_t id, int count) {
  TMember* m = Get(id);
  if (!m) return 0;
  m->Wanted = std::clamp(count, 0, MaxSlotsAsked);
  m->Asked = true;
  // With Slots 0b1011 and Wanted 1, countl_zero gives 4 and 0x80 >> 4 clears bit 3, then bit 1
  // goes, leaving 0b0001. Slots is nonzero whenever the loop runs, so the shift stays below 8.
  while (std::popcount(m->Slots) > m->Wanted)  // the highest slots go first
    m->Slots &= static_cast<uint8_t>(~(0x80u >> std::countl_zero(m->Slots)));
  // Slots given up here may go to an earlier member still short of its request.
  Fill();
  return m->Slots;
}

uint8_t TSlotTable::Fill() {
  uint8_t given = 0;
  for (TMember& m : members_)
    for (int slot = 0; slot < PlayerSlots && std::popcount(m.Slots) < m.Wanted; ++slot)
      if (ComputerSlots() & (1 << slot)) {
        m.Slots |= static_cast<uint8_t>(1 << slot);
        given |= static_cast<uint8_t>(1 << slot);
      }
  return given;
}

const TSlotTable::TMember* TSlotTable::Find(uint32_t id) const {
  for (const TMember& m : members_)
    if (m.Id == id) return &m;
  return nullptr;
}

TSlotTable::TMember* TSlotTable::Get(uint32_t id) { return const_cast<TMember*>(Find(id)); }

const TSlotTable::TMember* TSlotTable::Holder(int slot) const {
  for (const TMember& m : members_)
    if (m.Slots & (1 << slot)) return &m;
  return nullptr;
}

uint8_t TSlotTable::ComputerSlots() const {
  uint8_t held = 0;
  for (const TMember& m : members_) held |= m.Slots;
  // The mask drops the bits above the last player slot, which ~held sets: with four slots, held
  // 0b0101 gives 0b1010.
  return static_cast<uint8_t>(~held & ((1 << PlayerSlots) - 1));
}

int TSlotTable::Playing() const {
  return static_cast<int>(std::count_if(members_.begin(), members_.end(),
                                        [](const TMember& m) { return m.Slots != 0; }));
}

std::vector<TSlotGrant> TSlotTable::Grants() const {
  std::vector<TSlotGrant> grants;
  for (const TMember& m : members_) grants.push_back({m.Id, m.Slots});
  return grants;
}
