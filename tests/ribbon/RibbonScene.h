#pragma once
// What the ribbon command tests share: a main window with its ribbon and a
// server window on a fake server, and stand-ins for windows opened by name.
#include "DialogModality.h"
#include "ServerWindowFixture.h"
#include "core/DialogRegistry.h"
#include "core/modINIFile.h"
#include "platform/ribbon/RibbonBar.h"
#include "shell/frmMain.h"

#include <QDialog>
#include <QStringList>
#include <QTimer>

struct RibbonScene {
    ServerWindowFixture fx;
    RibbonBar* bar = nullptr;
    explicit RibbonScene(const QString& game = "cod4") : fx(game) {
        fx.main->MDIForm_Load();
        bar = fx.main->GetRibbonBar();
    }
    RibbonControl* control(int id) const { return bar->findControl(id); }
    void update(int id) const { fx.main->UpdateRibbonControl(control(id)); }
    // A key of a settings file under the program folder; "<none>" when missing.
    QString inFile(const QString& file, const QString& section, const QString& key) const {
        return modINIFile::ReadIniValue(fx.home.file(file), section, key, "<none>");
    }
    QString global(const QString& section, const QString& key) const {
        return inFile("Preferences.ini", section, key);
    }
    // The common end reads the game folders again: a folder written before
    // the command shows whether it ran.
    void armCommonEnd() const {
        modINIFile::WriteIniValue(fx.home.file("Preferences.ini"), "Directory", "JoinGame4", "ran");
    }
    bool commonEndRan() const { return fx.main->sJoinGame4 == "ran"; }
};

// Stand-ins registered by name: each records that it opened as the program
// shows it (modal, or beside its window for a game's dialog), then closes.
struct StandInDialogs {
    QStringList opened;
    const QStringList names;
    explicit StandInDialogs(QStringList dialogNames) : names(std::move(dialogNames)) {
        for (const QString& name : names)
            DialogRegistry::RegisterFactory(name, [this, name](QWidget* parent) {
                auto* dialog = new QDialog(parent);
                QTimer::singleShot(0, dialog, [this, dialog, name] {
                    if (dialog->isVisible() && dialog->isModal() != ShownBesideItsWindow(name))
                        opened << name;
                    dialog->accept();
                });
                return dialog;
            });
    }
    ~StandInDialogs() {
        for (const QString& name : names)
            DialogRegistry::RegisterFactory(name, {});
    }
};
