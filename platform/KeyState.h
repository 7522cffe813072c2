#pragma once
// The asynchronous key state the program's hot keys poll: whether a key is
// down now and whether it was pressed since the last read of it, in the
// form Windows gives it (bit 15: down; bit 0: pressed since the last read).
//
// The built-in source sees the keys typed into this program's own windows;
// tests install a fake source.
#include <QtGlobal>

namespace KeyState {

// The key codes the program asks about.
inline constexpr int kControl = 17;
inline constexpr int kEscape = 27;
inline constexpr int kMultiply = 106; // the numeric keypad's *

inline constexpr short kDown = short(0x8000);
inline constexpr short kPressedSinceLastRead = 0x0001;

class Source {
public:
    virtual ~Source() = default;
    // The key's state; a read clears its "pressed since the last read" bit.
    virtual short AsyncKeyState(int key) = 0;
};

// Installs a source (nullptr: the built-in one) and gives the one before.
Source* SetSource(Source* source);

short GetAsyncKeyState(int key);

// Down now, and pressed since the previous read (a key held from before
// that read does not count).
bool PressedSinceLastRead(int key);
bool IsDown(int key);

} // namespace KeyState
