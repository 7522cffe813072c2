#pragma once
// What the tests of the Call of Duty and United Offensive settings dialogs
// share: the weapon presets' lists as an admin reads them, a variable
// listing as the server prints it, a control's value as text, a fixture
// that sees the preset buttons, and boxes that stay open a while.
#include "DialogFixture.h"
#include "dialogs/engine/ServerVariableDialog.h"
#include "platform/Prompt.h"
#include "platform/UdpSocket.h"
#include "server/frmMainSub.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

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

inline QList<ExpectedPreset> expectedPresets(const QStringList& snipersOff) {
    const char* captions[] = {"All weapons", "No weapons",  "Assault only",
                              "Rifle only",  "Sniper only", "Rifle and Sniper"};
    const char* timers[] = {"tmrAllWeapons", "tmrNoWeapons", "tmrAssault",
                            "tmrRifle",      "tmrSniper",    "tmrRifleSniper"};
    QList<ExpectedPreset> out;
    for (int column = 0; column < 6; ++column) {
        ExpectedPreset p{kTypeButtons[column], captions[column], timers[column], "pbWeaponType", {}};
        for (const TypeStep& s : kTypeSteps)
            p.commands << QString("%1 %2").arg(s.variable).arg(QChar(s.values[column]));
        out << p;
    }
    out << ExpectedPreset{"cmdAssaultsOn", "On", "tmrAssaultsOn", "pbAssaults", withValue(kAssaults, "1")}
        << ExpectedPreset{"cmdAssaultsOff", "Off", "tmrAssaultsOff", "pbAssaults", withValue(kAssaults, "0")}
        << ExpectedPreset{"cmdRiflesOn", "On", "tmrRiflesOn", "pbRifles", withValue(kRifles, "1")}
        << ExpectedPreset{"cmdRiflesOff", "Off", "tmrRiflesOff", "pbRifles", withValue(kRifles, "0")}
        << ExpectedPreset{"cmdSnipersOn", "On", "tmrSniperRiflesOn", "pbSniperRifles",
                          withValue(kSnipers, "1")}
        << ExpectedPreset{"cmdSnipersOff", "Off", "tmrSniperRiflesOff", "pbSniperRifles",
                          withValue(snipersOff, "0")};
    return out;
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
    void closeSocket() { f.window->UDPClient->Close(); }
};

// Answers every box after holding it open a while, and counts how many
// were open at once.
class SlowBoxes : public Prompt::Handler {
public:
    SlowBoxes() { previous_ = Prompt::SetHandler(this); }
    ~SlowBoxes() override { Prompt::SetHandler(previous_); }
    Prompt::Reply ask(const Prompt::Request& request) override {
        texts << request.text;
        mostOpen = std::max(mostOpen, ++open_);
        QTest::qWait(1300);
        --open_;
        return {Prompt::Answer::Ok, {}};
    }
    QStringList texts;
    int mostOpen = 0;

private:
    int open_ = 0;
    Prompt::Handler* previous_ = nullptr;
};

} // namespace
