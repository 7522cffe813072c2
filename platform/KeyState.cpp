/*
 * Answers whether a key is down and whether it was pressed since it was last asked about, from a
 * replaceable source or else from a filter on the application's key events. All queries go through
 * GetAsyncKeyState, and with the built-in source each one clears the key's pressed mark, even a
 * query from IsDown. The filter is installed by the first query, so earlier presses are unknown to
 * it.
 */
#include "platform/KeyState.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <array>

namespace KeyState {

namespace {

// Follows the key presses and releases that reach the program's windows.
class ApplicationKeys : public QObject, public Source {
public:
    short AsyncKeyState(int key) override {
        install();
        if (key < 0 || key >= int(keys_.size())) return 0;
        Key& k = keys_[size_t(key)];
        const short state = short((k.down ? kDown : 0) | (k.pressed ? kPressedSinceLastRead : 0));
        k.pressed = false;
        return state;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press = event->type() == QEvent::KeyPress;
        // An application filter also sees the event on its way through objects that are not
        // widgets, such as the native window; those deliveries are not counted.
        if ((press || event->type() == QEvent::KeyRelease) && watched->isWidgetType()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // A held key repeats as further presses, which would set the pressed mark again after
            // each read.
            if (!key->isAutoRepeat()) {
                const int code = codeOf(key);
                if (code > 0) {
                    keys_[size_t(code)].down = press;
                    if (press) keys_[size_t(code)].pressed = true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    struct Key {
        bool down = false, pressed = false;
    };
    std::array<Key, 256> keys_{};
    bool installed_ = false;

    void install() {
        // Without an application object nothing is marked as installed, so a later query tries
        // again.
        if (installed_ || !QCoreApplication::instance()) return;
        QCoreApplication::instance()->installEventFilter(this);
        installed_ = true;
    }

    static int codeOf(const QKeyEvent* key) {
        switch (key->key()) {
        case Qt::Key_Control:
            return kControl;
        case Qt::Key_Escape:
            return kEscape;
        case Qt::Key_Asterisk:
            return key->modifiers().testFlag(Qt::KeypadModifier) ? kMultiply : 0;
        default:
            return 0;
        }
    }
};

ApplicationKeys& builtIn() {
    static ApplicationKeys keys;
    return keys;
}

Source* g_source = nullptr;

} // namespace

Source* SetSource(Source* source) {
    Source* before = g_source;
    g_source = source;
    return before;
}

short GetAsyncKeyState(int key) {
    return (g_source ? *g_source : builtIn()).AsyncKeyState(key);
}

bool PressedSinceLastRead(int key) {
    // Both bits must come from one read, since a second would find the mark cleared. A key already
    // let go gives false.
    const short state = GetAsyncKeyState(key);
    return (state & kDown) && (state & kPressedSinceLastRead);
}

bool IsDown(int key) {
    return GetAsyncKeyState(key) & kDown;
}

} // namespace KeyState
