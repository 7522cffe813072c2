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

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTest>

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

    s.update(20001);
    QCOMPARE(s.control(20001)->caption(), QString("Remove profile from Load on Startup"));
    QVERIFY(s.bar->trigger(20001));
    QCOMPARE(StartupProfiles(s.fx.home), (QStringList{"Admin", "Other's"}));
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
    QTest::newRow("the file already in ProfilesAC") << "same";
    QTest::newRow("the copy cannot be put in place") << "blocked";
}

void tst_RibbonToolsCommands::importMovesTheFileWithoutLosingIt() {
    QFETCH(QString, case_);
    Scene s;
    const TestHome& home = s.fx.home;
    QString chosen = home.file("Downloads/Server.vnac");
    home.write("Downloads/Server.vnac", "imported");
    if (case_ == "replace") {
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
    if (case_ == "blocked") prompts.answer(Prompt::Answer::Ok);
    QVERIFY(s.bar->trigger(20052));

    QCOMPARE(prompts.asked().at(0).text,
             "Never import files that are located in the ''" + home.file("ProfilesAC") + "'' folder!");
    QCOMPARE(prompts.asked().at(0).icon, Prompt::Icon::Information);
    QCOMPARE(prompts.asked().at(1).kind, Prompt::Kind::OpenFile);
    QCOMPARE(prompts.asked().at(1).filter, QString("Admin Control files (*.vnac)"));
    QVERIFY(s.commonEndRan());

    const QString target = home.file("ProfilesAC/Server.vnac");
    if (case_ == "same") {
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
        QCOMPARE(prompts.asked().size(), 2);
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

QTEST_MAIN(tst_RibbonToolsCommands)
#include "tst_RibbonToolsCommands.moc"
