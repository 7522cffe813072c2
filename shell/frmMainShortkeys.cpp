// The main window's shortcut keys: the chords grabbed from the X server,
// or the poller where they cannot be.
#include "core/modMultiLanguage.h"
#include "shell/frmMain.h"
#include "shell/modShortkeys.h"

#include <QPointer>

#include <vector>

void frmMain::StartShortkeyChecking() {
    // A running poller is left running, so that its ticks keep their pace.
    if (ShortkeyChecking()) return;
    auto grabs = std::make_unique<KeyState::Hotkeys>();
    bool all = grabs->Valid();
    for (const modShortkeys::Chord& c : modShortkeys::Chords())
        if (all) all = grabs->Grab(c.modifier, c.key);
    if (all) {
        // A chord's press acts at once; the poller then follows its keys up,
        // as releases after the grab has ended are not sent to us.
        connect(grabs.get(), &KeyState::Hotkeys::pressed, this, [this](int modifier, int key) {
            if (CheckShortkeys(modifier, key) && !tmrShortKeys.isActive()) tmrShortKeys.start();
        });
        connect(grabs.get(), &KeyState::Hotkeys::keysChanged, this, [this] {
            if (!tmrShortKeys.isActive()) tmrShortKeys.start();
        });
        shortkeyGrabs_ = std::move(grabs);
        return;
    }
    // No X11 keymap here, or another program holds one of the chords: every
    // chord is read from the keyboard as it is, in every tick.
    grabs.reset();
    tmrShortKeys.start();
}

void frmMain::StopShortkeyChecking() {
    tmrShortKeys.stop();
    if (shortkeyGrabs_) {
        // The grabs go now; the object may be the one whose event is being
        // handled, so it goes later.
        shortkeyGrabs_->ReleaseAll();
        shortkeyGrabs_.release()->deleteLater();
    }
}

void frmMain::ShortkeysApplied(bool checking) {
    if (checking) {
        StartShortkeyChecking();
        ShortkeysDISABLE();
        return;
    }
    StopShortkeyChecking();
    SetPaneText(2, modMultiLanguage::Text(QStringLiteral("General"), QStringLiteral("ShortCutKeys"),
                                          QStringLiteral("Shortkeys")) +
                       QStringLiteral(": Not checking "));
}

void frmMain::tmrShortKeys_Timer() {
    if (!CheckShortkeys()) return;
    // Following a grabbed chord: the tick that sees every chord key up is
    // the last one, and the keyboard is not read again until the next.
    if (!shortkeyGrabs_ || shortkeyActing_) return;
    for (const modShortkeys::Chord& c : modShortkeys::Chords())
        if (KeyState::IsDown(c.key)) return;
    tmrShortKeys.stop();
}

bool frmMain::CheckShortkeys(int pressedModifier, int pressedKey) {
    // A tick that comes while an action waits for its announcement does
    // nothing: actions never nest.
    if (shortkeyActing_ || modShortkeys::Announcing()) return true;
    KeyState::Refresh();
    // A chord that arrived as an event is down even when its keys were
    // let go before this look.
    const auto down = [&](int vk) {
        return (vk != 0 && (vk == pressedModifier || vk == pressedKey)) || KeyState::IsDown(vk);
    };
    const auto chords = modShortkeys::Chords();
    // Every chord's edge is read in every tick, tested or not, so that a
    // chord held through a tick that skips it does not act later.
    std::vector<bool> wentDown(chords.size());
    for (size_t i = 0; i < chords.size(); ++i) {
        const modShortkeys::Chord& c = chords[i];
        wentDown[i] = chordEdges_.WentDown(int(i), down(c.modifier) && down(c.key));
    }
    // Ctrl + End held divides the tick: the rows after it wait.
    const modShortkeys::Chord& time = chords[modShortkeys::kTimeRow];
    const bool timeHeld = down(time.modifier) && down(time.key);
    const size_t last = timeHeld ? size_t(modShortkeys::kTimeRow) : chords.size() - 1;

    QPointer<frmMain> self(this);
    shortkeyActing_ = true;
    for (size_t i = 0; i <= last; ++i) {
        const modShortkeys::Chord& c = chords[i];
        if (!wentDown[i] || (c.gated && !ShortkeysOn())) continue;
        // No server window: nothing to act on, and the tick ends.
        const bool acted = c.action(*this);
        if (!self) return false;
        if (!acted) break;
    }
    shortkeyActing_ = false;
    return true;
}
