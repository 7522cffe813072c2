// The main window's hot-key poller.
#include "shell/frmMain.h"
#include "shell/modShortkeys.h"

#include <QPointer>

#include <vector>

void frmMain::tmrShortKeys_Timer() {
    // A tick that comes while an action waits for its announcement does
    // nothing: actions never nest.
    if (shortkeyActing_) return;
    KeyState::Refresh();
    const auto chords = modShortkeys::Chords();
    // Every chord's edge is read in every tick, tested or not, so that a
    // chord held through a tick that skips it does not act later.
    std::vector<bool> wentDown(chords.size());
    for (size_t i = 0; i < chords.size(); ++i) {
        const modShortkeys::Chord& c = chords[i];
        wentDown[i] = chordEdges_.WentDown(int(i), KeyState::IsDown(c.modifier) && KeyState::IsDown(c.key));
    }
    // Ctrl + End held divides the tick: the rows after it wait.
    const modShortkeys::Chord& time = chords[modShortkeys::kTimeRow];
    const bool timeHeld = KeyState::IsDown(time.modifier) && KeyState::IsDown(time.key);
    const size_t last = timeHeld ? size_t(modShortkeys::kTimeRow) : chords.size() - 1;

    QPointer<frmMain> self(this);
    shortkeyActing_ = true;
    for (size_t i = 0; i <= last; ++i) {
        const modShortkeys::Chord& c = chords[i];
        if (!wentDown[i] || (c.gated && !ShortkeysOn())) continue;
        // No server window: nothing to act on, and the tick ends.
        const bool acted = c.action(*this);
        if (!self) return;
        if (!acted) break;
    }
    shortkeyActing_ = false;
}
