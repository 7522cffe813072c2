#pragma once
// A keyboard for tests: keys go down and up when the test says so. It is
// the program's key state while it lives.
#include "platform/KeyState.h"

#include <QSet>

#include <initializer_list>

class FakeKeyState : public KeyState::Source {
public:
    FakeKeyState() { KeyState::SetSource(this); }
    ~FakeKeyState() override { KeyState::SetSource(nullptr); }
    FakeKeyState(const FakeKeyState&) = delete;
    FakeKeyState& operator=(const FakeKeyState&) = delete;

    bool IsDown(int vk) const override { return down_.contains(vk); }
    void press(std::initializer_list<int> keys) {
        for (int k : keys)
            down_.insert(k);
    }
    void release(std::initializer_list<int> keys) {
        for (int k : keys)
            down_.remove(k);
    }
    void set(const QList<int>& keys) { down_ = QSet<int>(keys.begin(), keys.end()); }
    void releaseAll() { down_.clear(); }

private:
    QSet<int> down_;
};
