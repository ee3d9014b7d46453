#pragma once
// Qt keys as the Windows virtual-key codes the game's key table and rules test.
#include <QKeyEvent>
#include <cstdint>

// The virtual-key code of a key event; 0 for a key the game does not know. Keys of the
// numeric keypad give its own codes (96..111) whatever the NumLock state.
uint8_t VirtualKeyOf(const QKeyEvent& event);

// The same from the event's parts: Qt key, modifiers and the X11 key code (0 if none),
// which names the key's place when the layout gives it a non-Latin character.
uint8_t VirtualKeyOf(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode = 0);
