#pragma once
// The keyboard's state, asked by Windows virtual-key code (0x11 Ctrl, 0x12
// Alt, 0x70 F1, 0x6B the keypad's plus ...), for the global shortcut keys
// and the windows that close on a key pressed anywhere.
//
// Where the program runs on X11 the state is the whole desktop's: one
// keymap query per Refresh. Elsewhere an application-wide key filter
// reports the keys our own windows receive. Tests install a source of their
// own.
#include <QHash>
#include <QString>

class QKeyEvent;

namespace KeyState {

namespace Vk {
inline constexpr int Shift = 0x10, Control = 0x11, Menu = 0x12, Escape = 0x1B, PageUp = 0x21, PageDown = 0x22,
                     End = 0x23, Home = 0x24, Delete = 0x2E, Numpad0 = 0x60, Multiply = 0x6A, Add = 0x6B,
                     Subtract = 0x6D, Decimal = 0x6E, F1 = 0x70;
}

// Where the key state comes from.
class Source {
public:
    virtual ~Source() = default;
    // Takes a fresh picture of the keyboard; IsDown answers from it.
    virtual void Refresh() {}
    virtual bool IsDown(int vk) const = 0;
};

// The source in use: the one a test installed, else the X11 keymap where
// the display allows it, else the key filter (made on first use).
Source& Current();
// Installs a source (not owned); nullptr goes back to the program's own.
void SetSource(Source* source);

inline void Refresh() {
    Current().Refresh();
}
inline bool IsDown(int vk) {
    return Current().IsDown(vk);
}

// The virtual-key code of a key event (keypad keys by their keypad codes),
// or 0 when it has none.
int VirtualKeyOf(const QKeyEvent& event);

// The desktop's keymap through X11. Valid() is false when the display
// cannot be opened.
class X11Source : public Source {
public:
    explicit X11Source(const QString& display = QString());
    ~X11Source() override;
    bool Valid() const { return display_ != nullptr; }
    void Refresh() override;
    bool IsDown(int vk) const override;

private:
    void* display_ = nullptr;
    QHash<int, QList<int>> keycodes_; // virtual key -> its keycodes
    char keys_[32] = {};
};

// "Went down since my last read": each reader keeps its own, so that one
// reader's look does not hide a press from another.
class Edges {
public:
    // True when `held` is true now and was not at this id's last read.
    bool WentDown(int id, bool held) {
        const bool was = last_.value(id, false);
        last_[id] = held;
        return held && !was;
    }

private:
    QHash<int, bool> last_;
};

} // namespace KeyState
