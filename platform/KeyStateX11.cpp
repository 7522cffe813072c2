// The key state through X11. Apart from the rest, as Xlib's macros
// (KeyPress, None, Status ...) clash with Qt's names.
#include "platform/KeyState.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace KeyState {

namespace {

// The keysyms that make up one virtual key. The keypad's digits are listed
// with both their Num Lock meanings, so that they count whatever it says.
QList<KeySym> keysymsOf(int vk) {
    switch (vk) {
    case Vk::Shift:
        return {XK_Shift_L, XK_Shift_R};
    case Vk::Control:
        return {XK_Control_L, XK_Control_R};
    case Vk::Menu:
        return {XK_Alt_L, XK_Alt_R};
    case 0x08:
        return {XK_BackSpace};
    case 0x09:
        return {XK_Tab};
    case 0x0D:
        return {XK_Return, XK_KP_Enter};
    case Vk::Escape:
        return {XK_Escape};
    case 0x20:
        return {XK_space};
    case Vk::PageUp:
        return {XK_Prior};
    case Vk::PageDown:
        return {XK_Next};
    case Vk::End:
        return {XK_End};
    case Vk::Home:
        return {XK_Home};
    case 0x25:
        return {XK_Left};
    case 0x26:
        return {XK_Up};
    case 0x27:
        return {XK_Right};
    case 0x28:
        return {XK_Down};
    case 0x2D:
        return {XK_Insert};
    case Vk::Delete:
        return {XK_Delete};
    case Vk::Multiply:
        return {XK_KP_Multiply};
    case Vk::Add:
        return {XK_KP_Add};
    case Vk::Subtract:
        return {XK_KP_Subtract};
    case Vk::Decimal:
        return {XK_KP_Decimal, XK_KP_Delete, XK_KP_Separator};
    case 0x6F:
        return {XK_KP_Divide};
    default:
        break;
    }
    if (vk >= 0x30 && vk <= 0x39) return {KeySym(XK_0 + (vk - 0x30))};
    if (vk >= 0x41 && vk <= 0x5A) return {KeySym(XK_a + (vk - 0x41))};
    if (vk >= Vk::Numpad0 && vk <= Vk::Numpad0 + 9) {
        static const KeySym other[10] = {XK_KP_Insert, XK_KP_End,   XK_KP_Down, XK_KP_Next, XK_KP_Left,
                                         XK_KP_Begin,  XK_KP_Right, XK_KP_Home, XK_KP_Up,   XK_KP_Prior};
        return {KeySym(XK_KP_0 + (vk - Vk::Numpad0)), other[vk - Vk::Numpad0]};
    }
    if (vk >= Vk::F1 && vk <= Vk::F1 + 23) return {KeySym(XK_F1 + (vk - Vk::F1))};
    return {};
}

} // namespace

X11Source::X11Source(const QString& display) {
    const QByteArray name = display.toLocal8Bit();
    Display* d = XOpenDisplay(display.isEmpty() ? nullptr : name.constData());
    if (!d) return;
    display_ = d;
    // Every keycode whose map holds the keysym, at any level.
    int minCode = 0, maxCode = 0, perCode = 0;
    XDisplayKeycodes(d, &minCode, &maxCode);
    KeySym* map = XGetKeyboardMapping(d, KeyCode(minCode), maxCode - minCode + 1, &perCode);
    QHash<KeySym, QList<int>> codesOf;
    for (int code = minCode; map && code <= maxCode; ++code)
        for (int level = 0; level < perCode; ++level)
            if (const KeySym sym = map[(code - minCode) * perCode + level]; sym != NoSymbol)
                if (!codesOf[sym].contains(code)) codesOf[sym].append(code);
    if (map) XFree(map);
    for (int vk = 1; vk < 0xFF; ++vk) {
        QList<int> codes;
        for (KeySym sym : keysymsOf(vk))
            for (int code : codesOf.value(sym))
                if (!codes.contains(code)) codes.append(code);
        if (!codes.isEmpty()) keycodes_.insert(vk, codes);
    }
}

X11Source::~X11Source() {
    if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

void X11Source::Refresh() {
    if (display_) XQueryKeymap(static_cast<Display*>(display_), keys_);
}

bool X11Source::IsDown(int vk) const {
    for (int code : keycodes_.value(vk))
        if (code >= 0 && code < 256 && (keys_[code / 8] >> (code % 8)) & 1) return true;
    return false;
}

} // namespace KeyState
