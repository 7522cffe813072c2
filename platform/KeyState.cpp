#include "platform/KeyState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSet>

#include <memory>

namespace KeyState {

namespace {

// Reports the keys our own windows receive. A window that loses the
// keyboard hears no release, so the state is cleared then.
class FilterSource : public QObject, public Source {
public:
    FilterSource() {
        if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    }
    bool IsDown(int vk) const override { return down_.contains(vk); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // One key event passes the window and each widget on its way
            // up; noting it again changes nothing.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->isAutoRepeat()) break;
            if (const int vk = VirtualKeyOf(*key)) {
                if (event->type() == QEvent::KeyPress)
                    down_.insert(vk);
                else
                    down_.remove(vk);
            }
            break;
        }
        case QEvent::ApplicationDeactivate:
            down_.clear();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QSet<int> down_;
};

Source* g_installed = nullptr;

Source& ownSource() {
    static std::unique_ptr<Source> own = []() -> std::unique_ptr<Source> {
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            auto x11 = std::make_unique<X11Source>();
            if (x11->Valid()) return x11;
        }
        return std::make_unique<FilterSource>();
    }();
    return *own;
}

} // namespace

Source& Current() {
    return g_installed ? *g_installed : ownSource();
}

void SetSource(Source* source) {
    g_installed = source;
}

int VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return Vk::Numpad0 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk:
            return Vk::Multiply;
        case Qt::Key_Plus:
            return Vk::Add;
        case Qt::Key_Minus:
            return Vk::Subtract;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return Vk::Decimal;
        case Qt::Key_Slash:
            return 0x6F;
        case Qt::Key_Enter:
            return 0x0D;
        // Num Lock off: the keypad's digits under their other names.
        case Qt::Key_Insert:
            return Vk::Numpad0;
        case Qt::Key_End:
            return Vk::Numpad0 + 1;
        case Qt::Key_Down:
            return Vk::Numpad0 + 2;
        case Qt::Key_PageDown:
            return Vk::Numpad0 + 3;
        case Qt::Key_Left:
            return Vk::Numpad0 + 4;
        case Qt::Key_Clear:
            return Vk::Numpad0 + 5;
        case Qt::Key_Right:
            return Vk::Numpad0 + 6;
        case Qt::Key_Home:
            return Vk::Numpad0 + 7;
        case Qt::Key_Up:
            return Vk::Numpad0 + 8;
        case Qt::Key_PageUp:
            return Vk::Numpad0 + 9;
        case Qt::Key_Delete:
            return Vk::Decimal;
        default:
            break;
        }
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return 0x30 + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 0x41 + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return Vk::F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Cancel:
        return 0x03;
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0x09;
    case Qt::Key_Clear:
        return 0x0C;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Shift:
        return Vk::Shift;
    case Qt::Key_Control:
        return Vk::Control;
    case Qt::Key_Alt:
        return Vk::Menu;
    case Qt::Key_Pause:
        return 0x13;
    case Qt::Key_CapsLock:
        return 0x14;
    case Qt::Key_Escape:
        return Vk::Escape;
    case Qt::Key_Space:
        return 0x20;
    case Qt::Key_PageUp:
        return Vk::PageUp;
    case Qt::Key_PageDown:
        return Vk::PageDown;
    case Qt::Key_End:
        return Vk::End;
    case Qt::Key_Home:
        return Vk::Home;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Select:
        return 0x29;
    case Qt::Key_Print:
        return 0x2A;
    case Qt::Key_Execute:
        return 0x2B;
    case Qt::Key_SysReq:
        return 0x2C;
    case Qt::Key_Insert:
        return 0x2D;
    case Qt::Key_Delete:
        return Vk::Delete;
    case Qt::Key_Help:
        return 0x2F;
    case Qt::Key_NumLock:
        return 0x90;
    case Qt::Key_ScrollLock:
        return 0x91;
    default:
        return 0;
    }
}

} // namespace KeyState
