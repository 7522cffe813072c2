// The key state through X11. Apart from the rest, as Xlib's macros
// (KeyPress, None, Status ...) clash with Qt's names.
#include "platform/KeyState.h"

#include <QPointer>
#include <QSocketNotifier>

#include <X11/XKBlib.h>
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

// Every keycode whose map holds one of the virtual key's keysyms, at any
// level, for each virtual key that has one.
QHash<int, QList<int>> keycodeTable(Display* d) {
    int minCode = 0, maxCode = 0, perCode = 0;
    XDisplayKeycodes(d, &minCode, &maxCode);
    KeySym* map = XGetKeyboardMapping(d, KeyCode(minCode), maxCode - minCode + 1, &perCode);
    QHash<KeySym, QList<int>> codesOf;
    for (int code = minCode; map && code <= maxCode; ++code)
        for (int level = 0; level < perCode; ++level)
            if (const KeySym sym = map[(code - minCode) * perCode + level]; sym != NoSymbol)
                if (!codesOf[sym].contains(code)) codesOf[sym].append(code);
    if (map) XFree(map);
    QHash<int, QList<int>> table;
    for (int vk = 1; vk < 0xFF; ++vk) {
        QList<int> codes;
        for (KeySym sym : keysymsOf(vk))
            for (int code : codesOf.value(sym))
                if (!codes.contains(code)) codes.append(code);
        if (!codes.isEmpty()) table.insert(vk, codes);
    }
    return table;
}

} // namespace

X11Source::X11Source(const QString& display) : name_(display) {
    const QByteArray name = display.toLocal8Bit();
    Display* d = XOpenDisplay(display.isEmpty() ? nullptr : name.constData());
    if (!d) return;
    display_ = d;
    keycodes_ = keycodeTable(d);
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

// ---- Grabbed chords ------------------------------------------------------

namespace {

// The errors of a run of grabs on one display, for chords another program
// already holds. Xlib reports them through one handler for the whole
// program, so the one before is put back once the run has been answered.
Display* g_trapped = nullptr;
int g_trappedErrors = 0;
int countError(Display* d, XErrorEvent*) {
    if (d == g_trapped) ++g_trappedErrors;
    return 0;
}

// The modifier bit that a key is on (Alt, Num Lock), 0 when none.
unsigned maskOf(Display* d, KeySym sym) {
    const KeyCode code = XKeysymToKeycode(d, sym);
    XModifierKeymap* map = XGetModifierMapping(d);
    unsigned mask = 0;
    for (int mod = 0; map && code && mod < 8 && !mask; ++mod)
        for (int i = 0; i < map->max_keypermod; ++i)
            if (map->modifiermap[mod * map->max_keypermod + i] == code) mask = 1u << mod;
    if (map) XFreeModifiermap(map);
    return mask;
}

} // namespace

struct Hotkeys::X {
    Display* display = nullptr;
    Window root = 0;
    unsigned ctrlMask = ControlMask, altMask = Mod1Mask, numLockMask = 0;
    QHash<int, QList<int>> keycodes;
    struct Grabbed {
        int keycode = 0;
        unsigned modifiers = 0; // without the lock variants; AnyModifier for any
        int modifier = 0, key = 0;
    };
    QList<Grabbed> grabs;
    QSocketNotifier* notifier = nullptr;
};

Hotkeys::Hotkeys(QObject* parent) : QObject(parent), x_(std::make_unique<X>()) {
    // Only where the key state in use is the X11 keymap: the chords are
    // grabbed on the same display it reads.
    const auto* keymap = dynamic_cast<const X11Source*>(&Current());
    if (!keymap || !keymap->Valid()) return;
    const QByteArray name = keymap->DisplayName().toLocal8Bit();
    Display* d = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
    if (!d) return;
    x_->display = d;
    x_->root = DefaultRootWindow(d);
    x_->keycodes = keycodeTable(d);
    if (const unsigned alt = maskOf(d, XK_Alt_L)) x_->altMask = alt;
    x_->numLockMask = maskOf(d, XK_Num_Lock);
    // A held key repeats as presses alone, without a release before each.
    Bool supported = False;
    XkbSetDetectableAutoRepeat(d, True, &supported);
    // Grabbed chords are the only events this connection is sent.
    x_->notifier = new QSocketNotifier(ConnectionNumber(d), QSocketNotifier::Read, this);
    connect(x_->notifier, &QSocketNotifier::activated, this, &Hotkeys::readEvents);
}

Hotkeys::~Hotkeys() {
    ReleaseAll();
    if (x_->display) XCloseDisplay(x_->display);
}

bool Hotkeys::Valid() const {
    return x_->display != nullptr;
}

bool Hotkeys::Grab(int modifier, int key) {
    Display* d = x_->display;
    if (!d) return false;
    const QList<int> codes = x_->keycodes.value(key);
    if (codes.isEmpty()) return false;
    const unsigned base = modifier == Vk::Control ? x_->ctrlMask
                          : modifier == Vk::Menu  ? x_->altMask
                                                  : unsigned(AnyModifier);
    // The chord counts whatever Num Lock and Caps Lock say.
    QList<unsigned> variants{base};
    if (base != unsigned(AnyModifier))
        for (unsigned lock : {unsigned(LockMask), x_->numLockMask, unsigned(LockMask) | x_->numLockMask})
            if (lock && !variants.contains(base | lock)) variants.append(base | lock);
    XSync(d, False);
    g_trapped = d;
    g_trappedErrors = 0;
    const auto before = XSetErrorHandler(countError);
    for (int code : codes) {
        for (unsigned mods : variants)
            XGrabKey(d, code, mods, x_->root, False, GrabModeAsync, GrabModeAsync);
        x_->grabs.append({code, base, modifier, key});
    }
    XSync(d, False);
    XSetErrorHandler(before);
    g_trapped = nullptr;
    // A key event that came in with the replies is read now: the socket
    // will not tell of it again.
    if (XQLength(d) > 0) QMetaObject::invokeMethod(this, &Hotkeys::readEvents, Qt::QueuedConnection);
    return g_trappedErrors == 0;
}

void Hotkeys::ReleaseAll() {
    Display* d = x_->display;
    if (!d || x_->grabs.isEmpty()) return;
    for (const X::Grabbed& g : std::as_const(x_->grabs)) {
        if (g.modifiers == unsigned(AnyModifier)) {
            XUngrabKey(d, g.keycode, AnyModifier, x_->root);
            continue;
        }
        for (unsigned lock : {0u, unsigned(LockMask), x_->numLockMask, unsigned(LockMask) | x_->numLockMask})
            XUngrabKey(d, g.keycode, g.modifiers | lock, x_->root);
    }
    x_->grabs.clear();
    // Both ways out of a grab (before the events of a later one are read,
    // and at exit) need the X server to know now.
    XSync(d, False);
}

void Hotkeys::readEvents() {
    Display* d = x_->display;
    if (!d) return;
    QPointer<Hotkeys> self(this);
    // Every event already read as well: the socket tells only of new ones.
    // Events after ReleaseAll() are read and dropped.
    while (self && XPending(d)) {
        XEvent event;
        XNextEvent(d, &event);
        if (x_->grabs.isEmpty() || (event.type != KeyPress && event.type != KeyRelease)) continue;
        const XKeyEvent& key = event.xkey;
        QList<std::pair<int, int>> chords;
        if (event.type == KeyPress)
            for (const X::Grabbed& g : std::as_const(x_->grabs))
                if (int(key.keycode) == g.keycode &&
                    (g.modifiers == unsigned(AnyModifier) || (key.state & g.modifiers) == g.modifiers) &&
                    !chords.contains(std::pair(g.modifier, g.key)))
                    chords.append({g.modifier, g.key});
        if (chords.isEmpty()) emit keysChanged();
        for (const auto& [modifier, k] : chords)
            if (self) emit pressed(modifier, k);
    }
}

} // namespace KeyState
