// The Tools popup as an admin uses it: Always on Top, the profile on the
// start-up list, importing an Admin Control file without losing it, and the
// hot-key setup window reached by name.
#include "PromptScript.h"
#include "RibbonScene.h"
#include "ServerWindowFixture.h"
#include "TestHome.h"
#include "core/DialogRegistry.h"
#include "core/modINIFile.h"
#include "platform/Database.h"
#include "platform/ribbon/RibbonBar.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

namespace {

using Scene = RibbonScene;

// The profiles on the start-up list, in the order they were added.
QStringList StartupProfiles(const TestHome& home) {
    QStringList names;
    const auto rows =
        Database::Select(home.file("Global.mdb"), "SELECT Profile FROM DefaultProfiles ORDER BY ID");
    if (rows)
        for (const QSqlRecord& r : *rows)
            names << r.value(0).toString();
    return names;
}

// The ticked items of a popup menu and of its sub-menus, as they show when
// each opens.
QStringList Ticked(QMenu* menu) {
    emit menu->aboutToShow();
    QStringList ticked;
    for (QAction* action : menu->actions()) {
        if (action->isChecked()) ticked << action->text();
        if (auto* sub = action->menu<QMenu*>()) ticked += Ticked(sub);
    }
    return ticked;
}

QMenu* ToolsMenu(const RibbonBar* bar) {
    auto* tools = qobject_cast<QToolButton*>(bar->widgetFor(bar->findControl(0, RibbonKind::Popup)));
    return tools ? tools->menu() : nullptr;
}

} // namespace

class tst_RibbonToolsCommands : public QObject {
    Q_OBJECT
private slots:
    void alwaysOnTopFlipsAndIsStored();
    void loadOnStartupAddsAndRemovesItsOwnRow();
    void loadOnStartupRefusesAnAdminControlProfile();
    void importMovesTheFileWithoutLosingIt_data();
    void importMovesTheFileWithoutLosingIt();
    void importCancelledEndsTheCommand();
    void shortkeysSetupOpensModelessByName();
    void toolsTickTheLookInUseAndAlwaysOnTop();
};

void tst_RibbonToolsCommands::alwaysOnTopFlipsAndIsStored() {
    Scene s;
    s.fx.main->show();
    s.update(20000);
    QVERIFY(!s.control(20000)->checked());
    QVERIFY(s.bar->trigger(20000));
    QVERIFY(s.fx.main->bMainOnTop);
    QVERIFY(s.fx.main->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(s.fx.main->isVisible());
    QCOMPARE(s.global("Settings", "MainOnTop"), QString("1"));

    s.update(20000);
    QVERIFY(s.control(20000)->checked());
    QVERIFY(s.bar->trigger(20000));
    QVERIFY(!s.fx.main->bMainOnTop);
    QVERIFY(!(s.fx.main->windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(s.fx.main->isVisible());
    QCOMPARE(s.global("Settings", "MainOnTop"), QString("0"));
}

void tst_RibbonToolsCommands::loadOnStartupAddsAndRemovesItsOwnRow() {
    Scene s;
    s.fx.window->setWindowTitle("Admin's server");
    s.update(20001); // makes Global.mdb from its template
    QVERIFY(Database::Exec(s.fx.home.file("Global.mdb"),
                           "INSERT INTO DefaultProfiles (Profile) VALUES ('Admin'), ('Other''s')"));
    s.update(20001);
    QCOMPARE(s.control(20001)->caption(), QString("Add profile to Load on Startup"));
    QVERIFY(s.bar->trigger(20001));
    QCOMPARE(StartupProfiles(s.fx.home), (QStringList{"Admin", "Other's", "Admin's server"}));
    // Said in the status bar for five seconds, by one single shot.
    QCOMPARE(s.fx.main->PaneText(1), QString("Admin's server opens at start-up."));
    QVERIFY(s.fx.main->tmrNotice.isActive() && s.fx.main->tmrNotice.isSingleShot());
    QCOMPARE(s.fx.main->tmrNotice.interval(), 5000);
    FireTimer(s.fx.main->tmrNotice);
    QCOMPARE(s.fx.main->PaneText(1), QString());

    s.update(20001);
    QCOMPARE(s.control(20001)->caption(), QString("Remove profile from Load on Startup"));
    QVERIFY(s.bar->trigger(20001));
    QCOMPARE(StartupProfiles(s.fx.home), (QStringList{"Admin", "Other's"}));
    QCOMPARE(s.fx.main->PaneText(1), QString("Admin's server no longer opens at start-up."));
    QVERIFY(s.fx.main->tmrNotice.isActive());
    s.update(20001);
    QCOMPARE(s.control(20001)->caption(), QString("Add profile to Load on Startup"));
}

void tst_RibbonToolsCommands::loadOnStartupRefusesAnAdminControlProfile() {
    Scene s;
    s.fx.asAdminControl("secret", "none");
    s.fx.window->setWindowTitle("Limited");
    s.update(20001);
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok);
    RibbonControl* item = s.control(20001);
    item->setCaption("Add profile to Load on Startup");
    s.bar->executeControl(item);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, QString("It is not possible to set an Admin Control profile as default."));
    QCOMPARE(prompts.last().icon, Prompt::Icon::Information);
    QVERIFY(StartupProfiles(s.fx.home).isEmpty());
}

void tst_RibbonToolsCommands::importMovesTheFileWithoutLosingIt_data() {
    QTest::addColumn<QString>("case_");
    QTest::newRow("new file") << "new";
    QTest::newRow("replaces one of that name") << "replace";
    QTest::newRow("keeps one of that name") << "keep";
    QTest::newRow("the file already in ProfilesAC") << "same";
    QTest::newRow("the copy cannot be put in place") << "blocked";
}

void tst_RibbonToolsCommands::importMovesTheFileWithoutLosingIt() {
    QFETCH(QString, case_);
    Scene s;
    const TestHome& home = s.fx.home;
    QString chosen = home.file("Downloads/Server.vnac");
    home.write("Downloads/Server.vnac", "imported");
    if (case_ == "replace" || case_ == "keep") {
        home.write("ProfilesAC/Server.vnac", "older");
        QFile::setPermissions(home.file("ProfilesAC/Server.vnac"), QFile::Permissions(0x6644));
    } else if (case_ == "same") {
        home.write("ProfilesAC/Server.vnac", "in place");
        chosen = home.file("ProfilesAC/Server.vnac");
    } else if (case_ == "blocked") {
        QVERIFY(QDir().mkpath(home.file("ProfilesAC/Server.vnac/inside")));
    }

    s.armCommonEnd();
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok).answerText(chosen);
    if (case_ == "replace") prompts.answer(Prompt::Answer::Yes);
    if (case_ == "keep") prompts.answer(Prompt::Answer::No);
    if (case_ == "blocked") prompts.answer(Prompt::Answer::Ok);
    QVERIFY(s.bar->trigger(20052));

    QCOMPARE(prompts.asked().at(0).text,
             "Never import files that are located in the ''" + home.file("ProfilesAC") + "'' folder!");
    QCOMPARE(prompts.asked().at(0).icon, Prompt::Icon::Information);
    QCOMPARE(prompts.asked().at(1).kind, Prompt::Kind::OpenFile);
    QCOMPARE(prompts.asked().at(1).filter, QString("Admin Control files (*.vnac)"));
    QVERIFY(s.commonEndRan());

    const QString target = home.file("ProfilesAC/Server.vnac");
    if (case_ == "replace" || case_ == "keep") {
        // Replacing a file is asked first, No being the default.
        QCOMPARE(prompts.asked().size(), 3);
        QCOMPARE(
            prompts.asked().at(2).text,
            QString("An Admin Control file named ''Server.vnac'' already exists.\nDo you want to replace it "
                    "with the chosen file?"));
        QCOMPARE(prompts.asked().at(2).defaultAnswer, std::optional<Prompt::Answer>(Prompt::Answer::No));
    }
    if (case_ == "keep") {
        QCOMPARE(home.read("ProfilesAC/Server.vnac"), QByteArray("older"));
        QCOMPARE(home.read("Downloads/Server.vnac"), QByteArray("imported"));
    } else if (case_ == "same") {
        QCOMPARE(home.read("ProfilesAC/Server.vnac"), QByteArray("in place"));
        QCOMPARE(prompts.asked().size(), 2);
    } else if (case_ == "blocked") {
        QCOMPARE(home.read("Downloads/Server.vnac"), QByteArray("imported"));
        QCOMPARE(prompts.asked().size(), 3);
        QCOMPARE(prompts.last().text, QString("The file could not be imported."));
        QVERIFY(QFileInfo(target).isDir());
    } else {
        QCOMPARE(home.read("ProfilesAC/Server.vnac"), QByteArray("imported"));
        QVERIFY(!QFile::exists(chosen));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(target) & others, QFile::Permissions());
        QVERIFY(QFile::permissions(target) & QFile::ReadOwner);
        QCOMPARE(prompts.asked().size(), case_ == "replace" ? 3 : 2);
    }
    // No temporary copy is left behind.
    QCOMPARE(QDir(home.file("ProfilesAC")).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             case_ == "blocked" ? QStringList{} : QStringList{"Server.vnac"});
}

void tst_RibbonToolsCommands::importCancelledEndsTheCommand() {
    Scene s;
    s.fx.home.write("Downloads/Server.vnac", "kept");
    s.armCommonEnd();
    PromptScript prompts;
    prompts.answer(Prompt::Answer::Ok).cancel();
    QVERIFY(s.bar->trigger(20052));
    QCOMPARE(prompts.asked().size(), 2);
    QVERIFY(!s.commonEndRan());
    QCOMPARE(s.fx.home.read("Downloads/Server.vnac"), QByteArray("kept"));
    QVERIFY(!QFile::exists(s.fx.home.file("ProfilesAC/Server.vnac")));
}

void tst_RibbonToolsCommands::shortkeysSetupOpensModelessByName() {
    Scene s;
    {
        // A window that cannot be made: the admin is told so, and nothing breaks.
        DialogRegistry::RegisterFactory("frmShortkeys", {});
        PromptScript prompts;
        prompts.answer(Prompt::Answer::Ok);
        QVERIFY(s.bar->trigger(20063));
        QCOMPARE(prompts.last().text, QString("Feature not available"));
    }
    int made = 0;
    DialogRegistry::RegisterFactory("frmShortkeys", [&made](QWidget* parent) {
        ++made;
        return new QDialog(parent);
    });
    s.armCommonEnd();
    QVERIFY(s.bar->trigger(20063));
    QVERIFY(s.commonEndRan()); // the command went on while the window stays open
    QWidget* open = DialogRegistry::Find("frmShortkeys");
    QVERIFY(open);
    QVERIFY(open->isVisible());
    QVERIFY(!open->isModal());
    QVERIFY(s.bar->trigger(20063));
    QCOMPARE(made, 1);
    DialogRegistry::Close("frmShortkeys");
    DialogRegistry::RegisterFactory("frmShortkeys", {});
}

void tst_RibbonToolsCommands::toolsTickTheLookInUseAndAlwaysOnTop() {
    Scene s;
    QVERIFY(ToolsMenu(s.bar));
    QCOMPARE(Ticked(ToolsMenu(s.bar)), QStringList{"2010 Blue"}); // the look of a first start
    QVERIFY(s.bar->trigger(20073));
    QVERIFY(s.bar->trigger(20000));
    QCOMPARE(Ticked(ToolsMenu(s.bar)), (QStringList{"Always on Top", "2007 Black"}));

    // The next start in the same program folder.
    s.fx.main = std::make_unique<frmMain>();
    s.fx.main->MDIForm_Load();
    QCOMPARE(Ticked(ToolsMenu(s.fx.main->GetRibbonBar())), (QStringList{"Always on Top", "2007 Black"}));
}

QTEST_MAIN(tst_RibbonToolsCommands)
#include "tst_RibbonToolsCommands.moc"
