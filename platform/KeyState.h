#pragma once
// The keyboard's state, asked by Windows virtual-key code (0x11 Ctrl, 0x12
// Alt, 0x70 F1, 0x6B the keypad's plus ...), for the global shortcut keys
// and the windows that close on a key pressed anywhere.
//
// Where the program runs on X11 the state is the whole desktop's: one
// keymap query per Refresh. Elsewhere an application-wide key filter
// reports the keys our own windows receive. Tests install a source of their
// own.
//
// On X11 a window that waits for a few chords grabs them from the X server
// (Hotkeys): they arrive as events, and nothing is polled meanwhile.
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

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
    // The display asked for; empty for the session's own ($DISPLAY).
    QString DisplayName() const { return name_; }

private:
    QString name_;
    void* display_ = nullptr;
    QHash<int, QList<int>> keycodes_; // virtual key -> its keycodes
    char keys_[32] = {};
};

// Chords grabbed from the X server of the key state in use, for as long as
// this lives: a grabbed chord goes to us alone and arrives as pressed(), the
// other key events during it (the grab holds the keyboard until the chord's
// key is let go) as keysChanged(). Grabs are made on a connection of its
// own, with Num Lock and Caps Lock on or off; they end with ReleaseAll() or
// when this goes. Valid() is false where the key state is not the X11
// keymap (no X11 display, Wayland, a test's keyboard): there the caller
// polls.
class Hotkeys : public QObject {
    Q_OBJECT
public:
    explicit Hotkeys(QObject* parent = nullptr);
    ~Hotkeys() override;
    bool Valid() const;
    // Grabs the key (a virtual-key code) with the modifier (Vk::Control or
    // Vk::Menu), or with any modifiers for 0. False when the key has no
    // keycode here or the X server refused a grab (another program holds
    // the chord); what was grabbed stays grabbed.
    bool Grab(int modifier, int key);
    // Lets every grab go; no event arrives after this.
    void ReleaseAll();

signals:
    // A grabbed chord went down (or repeats while held).
    void pressed(int modifier, int key);
    // Any other key went down or up while a grab held the keyboard.
    void keysChanged();

private:
    void readEvents();
    struct X;
    std::unique_ptr<X> x_;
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
