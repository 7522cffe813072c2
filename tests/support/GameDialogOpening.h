#pragma once
// How the program reaches a game's dialog and lets go of it: typed into the
// console or chosen on the ribbon over a connected window of the game, and
// closed when another window connects to a server of another game.
#include "ServerWindowFixture.h"
#include "core/DialogRegistry.h"
#include "dialogs/engine/ServerVariableDialog.h"
#include "platform/ribbon/RibbonBar.h"
#include "ribbon/RibbonCommands.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

struct Opened {
    QString className; // empty: nothing opened
    bool modalOverTheWindow = false;
};

// Opens the dialog named `dialog` over a connected window of `game`: the
// console line `command`, or else ribbon control `id`. The dialog is closed
// again once seen.
inline Opened OpenFromConsoleOrRibbon(const QString& game, const QString& dialog, const QString& command,
                                      int id, const std::function<void(frmMainSub*)>& prepare = {}) {
    ServerWindowFixture f(game);
    f.connectSockets();
    if (prepare) prepare(f.window);
    f.main->MDIForm_Load();
    frmMainSub::SetActive(f.window);
    Opened seen;
    QTimer::singleShot(100, [&] {
        auto* d = qobject_cast<ServerVariableDialog*>(DialogRegistry::Find(dialog));
        if (!d) return;
        seen.className = QString::fromLatin1(d->metaObject()->className());
        seen.modalOverTheWindow = d->isModal() && d->isVisible() && d->ServerWindow() == f.window;
        d->reject();
    });
    if (!command.isEmpty()) {
        f.window->cbCommand->setFocus();
        QTest::keyClicks(f.window->cbCommand->lineEdit(), command);
        QTest::keyClick(f.window->cbCommand->lineEdit(), Qt::Key_Return);
    } else {
        f.main->ExecuteRibbonCommand(f.main->GetRibbonBar()->createControl(RibbonKind::Button, id),
                                     RibbonCommands());
    }
    return seen;
}

// A dialog made by `make` over a second window of `game`, while the first
// window connects to a server answering as `gamename` (the game `other`).
// True when the connect closed the dialog and the registry let go of it;
// a warning says what went otherwise.
inline bool ClosedWhenAnotherWindowConnects(const QString& game, const QString& dialogName,
                                            const QString& other, const QByteArray& gamename,
                                            const std::function<QDialog*(frmMainSub*)>& make) {
    ServerWindowFixture f(other);
    auto var = [](const QByteArray& name, const QByteArray& value) {
        return "\"" + name + "\" is:\"" + value + "^7\" default:\"" + value + "^7\"\n";
    };
    f.server.on("gamename", var("gamename", gamename));
    f.server.on("g_password", var("g_password", ""));
    f.server.on("sv_punkbuster", var("sv_punkbuster", "0"));
    f.server.on("PB_SV_AutoSs", "PunkBuster Server: AutoSs = 1\n");
    auto* window = new frmMainSub;
    f.main->AddServerWindow(window);
    window->Tag = game;
    QPointer<QDialog> dialog(make(window));
    DialogRegistry::Track(dialog);
    dialog->show();
    if (!DialogRegistry::IsOpen(dialogName)) {
        qWarning("The dialog was not open to begin with.");
        return false;
    }
    frmMainSub::SetActive(f.window);
    // The connect's pause for the player list passes on the stepped clock.
    f.stepWaits();
    const bool ended = f.runConnect();
    const bool connected = ended && f.window->Tag == other;
    const bool closed = !dialog || !dialog->isVisible();
    const bool released = !DialogRegistry::IsOpen(dialogName);
    if (!connected)
        qWarning("The connect %s with the game \"%s\".", ended ? "ended" : "did not end",
                 qPrintable(f.window->Tag));
    if (!closed) qWarning("The dialog is still shown.");
    if (!released) qWarning("The registry still holds the dialog.");
    delete dialog.data();
    return connected && closed && released;
}
