// The main window's side of the ribbon: the execute frame with its common
// end, the update handler with the hot-key tail, and the hot-key switch.
#include "shell/frmMain.h"

#include "core/DialogRegistry.h"
#include "core/Preferences.h"
#include "core/modMultiLanguage.h"
#include "core/modOnTop.h"
#include "platform/ribbon/RibbonElements.h"
#include "ribbon/RibbonState.h"
#include "server/ServerWindows.h"
#include "shell/GameLaunch.h"
#include "shell/frmShortkeys.h"
#include "shell/frmTray.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QPointer>

#include <utility>

void frmMain::ExecuteRibbonCommand(RibbonControl* control, std::span<const RibbonCommandRow> rows) {
    QPointer<frmMain> self(this);
    const RibbonEnd end = RunRibbonCommand(control, *this, rows);
    // After a modal dialog the command opened, once it has closed.
    if (self && end == RibbonEnd::Common)
        DialogRegistry::AfterModal(this, [this] { LoadFromFilesForRibbon(); });
}

void frmMain::LoadFromFilesForRibbon() {
    // The copy of each game's client folder (its row's joinFolder).
    const std::pair<const Preferences::Key*, QString*> copies[] = {{&Preferences::JoinGame, &sJoinGame},
                                                                   {&Preferences::JoinGameUO, &sJoinGameUO},
                                                                   {&Preferences::JoinGame2, &sJoinGame2},
                                                                   {&Preferences::JoinGame4, &sJoinGame4},
                                                                   {&Preferences::JoinGame5, &sJoinGame5}};
    for (const auto& [key, copy] : copies)
        *copy = Preferences::Text(*key);
}

void frmMain::UpdateRibbonControl(RibbonControl* control) {
    if (control) {
        const RibbonMainValues main{.folders = {.JoinGame = sJoinGame,
                                                .JoinGameUO = sJoinGameUO,
                                                .JoinGame2 = sJoinGame2,
                                                .JoinGame4 = sJoinGame4,
                                                .JoinGame5 = sJoinGame5},
                                    .mainOnTop = bMainOnTop};
        const RibbonStateEffects effects = UpdateRibbonState(*control, ::ServerWindows::Active(), main);
        if (effects.showTabs) {
            const QMdiArea::ViewMode mode =
                *effects.showTabs ? QMdiArea::TabbedView : QMdiArea::SubWindowView;
            if (mdiArea()->viewMode() != mode) mdiArea()->setViewMode(mode);
        }
        for (const auto& [entry, enabled] : effects.trayEntries)
            tray()->SetEnabled(entry, enabled);
    }
    ShowShortkeysState();
}

void frmMain::ShowShortkeysState() {
    // Anything but a number other than 1 keeps the checking off; checking
    // already on is left as it is.
    const auto shutdown = Preferences::Number(Preferences::ShortkeysShutdown);
    QString pane;
    if (!shutdown || *shutdown == 1) {
        StopShortkeyChecking();
        pane = sShortkeysText + QStringLiteral(": ") + sNotCheckingText + QLatin1Char(' ');
    } else {
        StartShortkeyChecking();
        pane = sShortkeysText + QStringLiteral(": ") + (ShortkeysOn() ? sEnabledText : sDisabledText);
    }
    if (PaneText(2) != pane) SetPaneText(2, pane);
}

void frmMain::ShortkeysENABLE() {
    SetShortkeysSwitch(1);
}

void frmMain::ShortkeysDISABLE() {
    SetShortkeysSwitch(0);
}

void frmMain::SwitchShortkeys(bool on) {
    Preferences::Write(Preferences::ShortkeysShutdown, on ? QStringLiteral("0") : QStringLiteral("1"));
    if (on) {
        StartShortkeyChecking();
        ShortkeysENABLE();
    } else {
        StopShortkeyChecking();
        shortkeysSwitch_ = 0;
        SetPaneText(2, sShortkeysText + QStringLiteral(": ") + sNotCheckingText + QLatin1Char(' '));
    }
    ShowNotice(on ? QStringLiteral("Shortkeys enabled: the shortcut keys are checked.")
                  : QStringLiteral("Shortkeys disabled: the shortcut keys are not checked."));
    // The preferences dialog's box says whether the keys are checked.
    if (auto* setup = qobject_cast<frmShortkeys*>(DialogRegistry::Find(QStringLiteral("frmShortkeys"))))
        setup->ckShutdown->setChecked(!on);
}

void frmMain::SetShortkeysSwitch(int on) {
    const QString label = modMultiLanguage::Text(QStringLiteral("General"), QStringLiteral("ShortCutKeys"),
                                                 QStringLiteral("Shortkeys"));
    const QString word = on ? modMultiLanguage::Text(QStringLiteral("General"), QStringLiteral("Enabled"),
                                                     QStringLiteral("Enabled"))
                            : modMultiLanguage::Text(QStringLiteral("General"), QStringLiteral("Disabled"),
                                                     QStringLiteral("Disabled"));
    SetPaneText(2, label + QStringLiteral(": ") + word + QLatin1Char(' '));
    shortkeysSwitch_ = on;
}

void frmMain::SetMainOnTop(bool on) {
    bMainOnTop = on;
    modOnTop::SetTopMost(this, on);
    // Its dialogs and boxes stand above it with it, open or opened later.
    modOnTop::KeepWindowsAbove(this, on);
}

namespace {
// The compatibility layer may be missing on this machine: the admin names
// it in [Directory] Launcher, so the bar says which program is meant.
void ReportMissingLauncher(frmMain& main, const QString& launcher) {
    if (!launcher.isEmpty())
        main.CreateMessageBar(QStringLiteral("The program could not be started."), launcher, false);
}
} // namespace

bool frmMain::StartWindowsProgram(const QString& program, const QStringList& args, const QString& folder) {
    QString missing;
    const bool started = GameLaunch::StartWindowsProgram(program, args, folder, &missing);
    ReportMissingLauncher(*this, missing);
    return started;
}

bool frmMain::StartGameClient(const Preferences::Key& folder) {
    const GameLaunch::Client* client = GameLaunch::ClientOfFolder(folder);
    if (!client) return false;
    const GameLaunch::Launch launch = GameLaunch::TestStart(*client);
    if (!launch.started()) CreateMessageBar(launch.title, launch.text, false);
    return launch.started();
}
