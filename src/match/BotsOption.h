#pragma once
// The simulator's --bots MASK[:LEVEL]: the slots the computer drives, and at which level.
#include <cstdint>
#include <string>

#include "core/Sizes.h"

// Adds one --bots value to `levels` (per slot, 0 a person): MASK is 0..15, bit i slot i;
// LEVEL is easy, normal (without it) or hard, or 1..3. Returns an error text, empty when fine.
std::string ParseBotsOption(const std::string& text, uint8_t levels[PlayerSlots]);
