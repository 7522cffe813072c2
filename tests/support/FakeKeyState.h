#pragma once
// A key-state source a test drives: it installs itself for its lifetime and
// answers each key as the test set it; a read clears the key's "pressed
// since the last read" bit, as the real source does.
#include "platform/KeyState.h"

#include <QHash>

class FakeKeyState : public KeyState::Source {
public:
    FakeKeyState() : previous_(KeyState::SetSource(this)) {}
    ~FakeKeyState() override { KeyState::SetSource(previous_); }

    // The key goes down (and counts as pressed once).
    void press(int key) { states_[key] = short(KeyState::kDown | KeyState::kPressedSinceLastRead); }
    // Held down from before the last read.
    void hold(int key) { states_[key] = KeyState::kDown; }
    void release(int key) { states_.remove(key); }

    short AsyncKeyState(int key) override {
        const short state = states_.value(key, 0);
        if (state) states_[key] = short(state & ~KeyState::kPressedSinceLastRead);
        return state;
    }

private:
    QHash<int, short> states_;
    KeyState::Source* previous_;
};
