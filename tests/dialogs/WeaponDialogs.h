#pragma once
// What the tests of the Call of Duty, United Offensive and Call of Duty 2
// settings dialogs share: the weapon presets' lists as an admin reads them,
// a variable listing as the server prints it, a control's value as text, a
// fixture that sees the preset buttons, boxes that stay open a while, and
// the presets' pace, which the three check alike.
#include "DialogFixture.h"
#include "PromptScript.h"
#include "core/DialogRegistry.h"
#include "core/modINIFile.h"
#include "dialogs/engine/ServerVariableDialog.h"
#include "platform/Prompt.h"
#include "platform/UdpSocket.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"
#include "shell/frmTray.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <span>

namespace {

// The type presets: the variable of each step and its value per preset, in
// the columns All weapons, No weapons, Assault only, Rifle only, Sniper
// only, Rifle and Sniper.
const struct TypeStep {
    const char* variable;
    const char* values;
} kTypeSteps[] = {
    {"scr_allow_springfield", "100011"}, {"scr_allow_kar98ksniper", "100011"},
    {"scr_allow_kar98k", "100101"},      {"scr_allow_mp40", "101000"},
    {"scr_allow_mp44", "101000"},        {"scr_allow_nagantsniper", "100011"},
    {"scr_allow_ppsh", "101000"},        {"scr_allow_nagant", "100101"},
    {"scr_allow_bren", "101000"},        {"scr_allow_enfield", "100101"},
    {"scr_allow_sten", "101000"},        {"scr_allow_bar", "101000"},
    {"scr_allow_m1carbine", "100101"},   {"scr_allow_m1garand", "100101"},
    {"scr_allow_thompson", "101000"},
};
const char* const kTypeButtons[] = {"cmdAllWeapons", "cmdNoWeapons",  "cmdAssaultOnly",
                                    "cmdRifleOnly",  "cmdSniperOnly", "cmdRifleSniper"};

const QStringList kAssaults = {"scr_allow_thompson", "scr_allow_bar",  "scr_allow_mp40", "scr_allow_mp44",
                               "scr_allow_sten",     "scr_allow_bren", "scr_allow_ppsh"};
const QStringList kRifles = {"scr_allow_m1carbine", "scr_allow_m1garand", "scr_allow_kar98k",
                             "scr_allow_enfield", "scr_allow_nagant"};
const QStringList kSnipers = {"scr_allow_springfield", "scr_allow_kar98ksniper", "scr_allow_nagantsniper"};

inline QStringList withValue(const QStringList& variables, const char* value) {
    QStringList out;
    for (const QString& v : variables)
        out << v + ' ' + value;
    return out;
}

// Every preset: button, caption, timer, bar and the commands in order.
struct ExpectedPreset {
    QString button, caption, timer, bar;
    QStringList commands;
};

// The timers of the type presets, in the columns of TypeStep.
const char* const kTypeTimers[] = {"tmrAllWeapons", "tmrNoWeapons", "tmrAssault",
                                   "tmrRifle",      "tmrSniper",    "tmrRifleSniper"};

inline QList<ExpectedPreset> expectedPresets(std::span<const TypeStep> typeSteps,
                                             const char* const (&typeTimers)[6], const QStringList& assaults,
                                             const QStringList& rifles, const QStringList& snipers,
                                             const QStringList& snipersOff) {
    const char* captions[] = {"All weapons", "No weapons",  "Assault only",
                              "Rifle only",  "Sniper only", "Rifle and Sniper"};
    QList<ExpectedPreset> out;
    for (int column = 0; column < 6; ++column) {
        ExpectedPreset p{kTypeButtons[column], captions[column], typeTimers[column], "pbWeaponType", {}};
        for (const TypeStep& s : typeSteps)
            p.commands << QString("%1 %2").arg(s.variable).arg(QChar(s.values[column]));
        out << p;
    }
    out << ExpectedPreset{"cmdAssaultsOn", "On", "tmrAssaultsOn", "pbAssaults", withValue(assaults, "1")}
        << ExpectedPreset{"cmdAssaultsOff", "Off", "tmrAssaultsOff", "pbAssaults", withValue(assaults, "0")}
        << ExpectedPreset{"cmdRiflesOn", "On", "tmrRiflesOn", "pbRifles", withValue(rifles, "1")}
        << ExpectedPreset{"cmdRiflesOff", "Off", "tmrRiflesOff", "pbRifles", withValue(rifles, "0")}
        << ExpectedPreset{"cmdSnipersOn", "On", "tmrSniperRiflesOn", "pbSniperRifles",
                          withValue(snipers, "1")}
        << ExpectedPreset{"cmdSnipersOff", "Off", "tmrSniperRiflesOff", "pbSniperRifles",
                          withValue(snipersOff, "0")};
    return out;
}

// The Call of Duty weapons, their sniper rifles switched off as given.
inline QList<ExpectedPreset> expectedPresets(const QStringList& snipersOff) {
    return expectedPresets(kTypeSteps, kTypeTimers, kAssaults, kRifles, kSnipers, snipersOff);
}

// A dialog's preset of that button, nullptr without one.
template <typename Dialog> const ServerVariables::Preset* presetOf(const QString& button) {
    for (const ServerVariables::Preset& p : Dialog::Table().presets)
        if (button == QLatin1String(p.button)) return &p;
    return nullptr;
}

// The first of count commands came at least atLeast ms after the press, and
// each next one at least atLeast and below below ms after the one before;
// the times are when each datagram reached the server, on the clock it goes
// by (FakeGameServer::now()).
inline void checkPaced(const QList<qint64>& at, qint64 pressed, int count, qint64 atLeast, qint64 below) {
    QVERIFY2(at.size() >= count, qPrintable(QString::number(at.size())));
    QVERIFY2(at[0] - pressed >= atLeast, qPrintable(QString::number(at[0] - pressed)));
    for (int i = 1; i < count; ++i) {
        const qint64 gap = at[i] - at[i - 1];
        QVERIFY2(gap >= atLeast && gap < below, qPrintable(QString::number(gap)));
    }
}
inline void checkPaced(const FakeGameServer& server, qint64 pressed, int count, qint64 atLeast,
                       qint64 below) {
    checkPaced(server.arrivals(), pressed, count, atLeast, below);
}

// A listing as a server prints it: flag columns before some names, the
// value in double quotes, one variable a line.
inline QByteArray listing(const QList<QPair<QByteArray, QByteArray>>& values, const char* what) {
    QByteArray text;
    int i = 0;
    for (const auto& [name, value] : values)
        text += QByteArray(i++ % 3 ? "S     A " : "") + name + " \"" + value + "\"\n";
    return text + QByteArray::number(values.size()) + " total " + what + "\n";
}

inline QString shownValue(ServerVariableDialog* d, const QString& control) {
    if (control == "optFriendlyFire") {
        const QList<QRadioButton*> options = d->Options(control);
        for (int i = 0; i < options.size(); ++i)
            if (options[i]->isChecked()) return QString::number(i);
        return "none";
    }
    if (auto* edit = d->ControlAs<QLineEdit>(control)) return edit->text();
    return d->ControlAs<QCheckBox>(control)->isChecked() ? "1" : "0";
}

template <typename Dialog> struct WeaponDialogFixture : DialogFixture<Dialog> {
    using DialogFixture<Dialog>::f;
    using DialogFixture<Dialog>::dialog;
    WeaponDialogFixture(bool connect, const QString& game) : DialogFixture<Dialog>(connect, game) {
        // Announcements are under test where a test turns them on.
        f.setPreference("Messages", "IngameMess", "1");
    }
    QPushButton* button(const char* name) const { return dialog->template ControlAs<QPushButton>(name); }
    QProgressBar* bar(const char* name) const { return dialog->template ControlAs<QProgressBar>(name); }
    bool presetsEnabled() const {
        for (QPushButton* b : dialog->PresetButtons())
            if (!b->isEnabled()) return false;
        return dialog->PresetButtons().size() == 12;
    }
    bool presetsDisabled() const {
        for (QPushButton* b : dialog->PresetButtons())
            if (b->isEnabled()) return false;
        return dialog->PresetButtons().size() == 12;
    }
    void closeSocket() { f.window->Connection()->UDPClient->Close(); }

    // Opens the dialog over an Admin Control window of that game, whose
    // file allows the scr_allow_ commands only and asks for a retrieval at
    // opening.
    void openOverAdminControl(const QString& game) {
        f.asAdminControl("secret", "none", {"scr_allow_"});
        UseProfileName(f.window, "Test (LIMITED CONTROL)");
        f.connectSockets();
        f.window->Connection()->Recognise(game);
        f.home.write("ProfilesAC/Test (LIMITED CONTROL)/Preferences.ini",
                     "[Dialogs]\r\nRetrieveWhenDialog=1\r\n");
        this->open();
    }
};

// ---- Checks the three dialogs make alike ------------------------------------------------

// Over an Admin Control window the dialog reads nothing at opening, though
// the profile asks for it, and offers no Retrieve.
template <typename Fixture> void openOverAdminControlReadsNothing(Fixture& t, const QString& game) {
    t.openOverAdminControl(game);
    QVERIFY(!t.dialog->Retrieving());
    t.watch();
    QVERIFY(!t.dialog->cmdGetServerInfo->isVisible());
    QVERIFY(t.f.server.received().isEmpty());
}

// Apply sends the queued announced switch: the announcement first, the
// command at least 1.9 s later (on the stepped clock); then the dialog is
// back and the queue empty.
template <typename Fixture>
void applySaysFirst(Fixture& t, const QByteArray& announcement, const QByteArray& command) {
    QVERIFY(t.applyStepped());
    QVERIFY(t.f.server.waitForDatagrams(2, 6000));
    QCOMPARE(t.f.server.commands(), QList<QByteArray>({announcement, command}));
    const QList<qint64> at = t.f.server.arrivals();
    QVERIFY2(at[1] - at[0] >= 1900, qPrintable(QString::number(at[1] - at[0])));
    QVERIFY(QTest::qWaitFor([&] { return t.dialog->isEnabled(); }, 5000));
    QVERIFY(t.dialog->lstCommandExecuter.IsEmpty());
}

// Answers every box after holding it open a while, and counts how many
// were open at once. While a box is open, `hold` lets the time an admin
// takes to read it pass.
class SlowBoxes : public Prompt::Handler {
public:
    explicit SlowBoxes(std::function<void()> hold) : hold_(std::move(hold)) {
        previous_ = Prompt::SetHandler(this);
    }
    ~SlowBoxes() override { Prompt::SetHandler(previous_); }
    Prompt::Reply ask(const Prompt::Request& request) override {
        texts << request.text;
        mostOpen = std::max(mostOpen, ++open_);
        hold_();
        --open_;
        return {Prompt::Answer::Ok, {}};
    }
    QStringList texts;
    int mostOpen = 0;

private:
    std::function<void()> hold_;
    int open_ = 0;
    Prompt::Handler* previous_ = nullptr;
};

} // namespace
