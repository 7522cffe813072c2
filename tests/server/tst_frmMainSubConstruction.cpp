#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "core/modINIFile.h"
#include "platform/Registry.h"
#include "server/frmMainSub.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {
QStringList headers(QTreeWidget* lv) {
    QStringList out;
    for (int i = 0; i < lv->columnCount(); ++i)
        out << lv->headerItem()->text(i);
    return out;
}
} // namespace

class tst_frmMainSubConstruction : public QObject {
    Q_OBJECT
private slots:
    void newWindowShowsNotConnectedState();
    void listsHaveTheirColumns();
    void teamStatusFollowsTheGame_data();
    void teamStatusFollowsTheGame();
    void listedColumnsKeepProportionsOnResize();
    void languageFileGivesCaptionsAndTexts();
    void historiesFillTheCommandBoxes();
    void coloursAndFontSizeFromSettings();
};

void tst_frmMainSubConstruction::newWindowShowsNotConnectedState() {
    ServerWindowFixture f;
    frmMainSub* w = f.window;
    QCOMPARE(w->Tag, QString("noco"));
    QCOMPARE(f.main->PaneText(0), QString("Not connected to the server!"));
    QCOMPARE(w->lblStatusBarIcon, QString("22020"));
    QCOMPARE(w->lblGame->text(), QString("Not connected!"));
    QCOMPARE(w->lblCurrentPlayersStatus->text(), QString("Players: n/a"));
    QCOMPARE(w->lblSOHostname->text(), QString("..."));
    QCOMPARE(w->lblCurrentMapStatus->text(), QString("..."));
    QVERIFY(!w->picMaps->pixmap().isNull());
    QVERIFY(w->tmrLoadSettings.isActive());
    QTRY_VERIFY(!w->tmrLoadSettings.isActive());
    QCOMPARE(w->lblPlayerLoggerLogIngameChatState->text(), QString("Ingame Chat is inactive"));
    QVERIFY(!w->ts1->isTabVisible(6));
    QVERIFY(w->cmdTeamstatus->isHidden());
}

void tst_frmMainSubConstruction::listsHaveTheirColumns() {
    ServerWindowFixture f;
    frmMainSub* w = f.window;
    QCOMPARE(headers(w->lvKickCenter), (QStringList{"DBID", "Date/Time", "ID", "Ping", "GUID", "Player",
                                                    "Address", "Rate", "Type", "Reason"}));
    QCOMPARE(headers(w->lvPunkBuster), (QStringList{"DBID", "Date/Time", "ID", "GUID", "Player", "Address",
                                                    "Minutes", "Type", "Pvt. Reason", "Reason"}));
    QCOMPARE(headers(w->lvIngameChat),
             (QStringList{"DBID", "Date/Time", "Player", "Kicked/Warned for", "Type", "Warnings"}));
    QCOMPARE(headers(w->lvTeamStatus), (QStringList{"Team", "ID", "Score", "Ping", "GUID", "Player",
                                                    "Last msg", "Address", "Qport", "Rate"}));
    QCOMPARE(headers(w->lvPlayerlistP),
             (QStringList{"ID", "Score", "Ping", "GUID", "Player", "Last msg", "Address", "Qport", "Rate"}));
    QCOMPARE(headers(w->lvPlayerlistPB),
             (QStringList{"#", "GUID", "IP Address", "Status", "Power", "Auth Rate", "Rec. SS", "Name"}));
    QVERIFY(w->lvKickCenter->isColumnHidden(0));
    QCOMPARE(w->lvKickCenter->columnWidth(1), int(0.22 * 609));
}

void tst_frmMainSubConstruction::teamStatusFollowsTheGame_data() {
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("teams");
    for (const char* g : {"cod", "coduo", "cod2", "cod4", "cod6", "noco"})
        QTest::newRow(g) << g << false;
    for (const char* g : {"cod5", "cod7"})
        QTest::newRow(g) << g << true;
}

void tst_frmMainSubConstruction::teamStatusFollowsTheGame() {
    QFETCH(QString, game);
    QFETCH(bool, teams);
    ServerWindowFixture f;
    frmMainSub* w = f.window;
    w->Tag = "cod5";
    w->Form_Resize();
    w->ts1->setCurrentIndex(6);
    w->Tag = game;
    w->Form_Resize();
    QCOMPARE(w->ts1->isTabVisible(6), teams);
    QCOMPARE(!w->cmdTeamstatus->isHidden(), teams);
    QCOMPARE(w->ts1->currentIndex(), teams ? 6 : 0);
}

void tst_frmMainSubConstruction::listedColumnsKeepProportionsOnResize() {
    ServerWindowFixture f;
    f.main->show();
    frmMainSub* w = f.window;
    w->ts1->setCurrentIndex(2);
    for (QSize size : {QSize(1200, 700), QSize(1600, 900)}) {
        f.main->resize(size);
        QTest::qWait(50);
        const int width = w->lvPlayerlistP->viewport()->width();
        QCOMPARE(w->lvPlayerlistP->columnWidth(3), int(0.14 * width));
        QCOMPARE(w->lvPlayerlistP->columnWidth(4), int(0.19 * width));
        QCOMPARE(w->lvPlayerlistP->columnWidth(6), int(0.22 * width));
    }
    // A column that is not listed keeps what it had.
    QCOMPARE(w->lvPlayerlistP->columnWidth(0), int(0.05 * 609));
}

void tst_frmMainSubConstruction::languageFileGivesCaptionsAndTexts() {
    TestHome home;
    home.write("Lang/Deutsch.ini", "[frmMainSub]\r\nlblServerIP=IP-Adresse:\r\ncmdStatus=Zustand\r\n"
                                   "ts10=Konsole\r\nNotConnected=Nicht verbunden!\r\nPlayers=Spieler\r\n"
                                   "[General]\r\nNotApplicableShort=k.A.\r\n");
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Settings", "Lang", "Deutsch");
    frmMain main;
    auto* w = new frmMainSub;
    main.AddServerWindow(w);
    QCOMPARE(w->lblServerIP->text(), QString("IP-Adresse:"));
    QCOMPARE(w->cmdStatus->text(), QString("Zustand"));
    QCOMPARE(w->ts1->tabText(0), QString("Konsole"));
    QCOMPARE(w->lblGame->text(), QString("Nicht verbunden!"));
    QCOMPARE(w->lblCurrentPlayersStatus->text(), QString("Spieler: k.A."));
    QCOMPARE(w->WindowText("CantConnect"), QString()); // missing key: empty, no English
    QCOMPARE(main.PaneText(0), QString());             // NotConnectedSB is missing too
    auto* pm1 = w->findChild<QAction*>("mnuTeamStatusPM1");
    QCOMPARE(pm1->text(), QString("Join to play or leave please, %pname%"));
}

void tst_frmMainSubConstruction::historiesFillTheCommandBoxes() {
    TestHome home;
    PromptScript prompts;
    home.write("Logs/Console/Commands.log", "status\r\nserverinfo\r\nmap_restart\r\n");
    frmMain main;
    auto* w = new frmMainSub;
    main.AddServerWindow(w);
    QCOMPARE(w->cbCommand->count(), 3);
    QCOMPARE(w->cbCommand->itemText(0), QString("status"));
    QCOMPARE(w->cbCommand->itemText(2), QString("map_restart"));
    QCOMPARE(w->cbCommunicationSay->count(), 0); // no file: empty, no box
    QVERIFY(prompts.asked().isEmpty());
}

void tst_frmMainSubConstruction::coloursAndFontSizeFromSettings() {
    TestHome home;
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Console", "BackColor", "16777215");
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "Console", "ForeColor", "255");
    modINIFile::WriteIniValue(home.file("Preferences.ini"), "IngameChat", "BackColor", "not a number");
    Registry::Set("ConsoleSize", "12");
    frmMain main;
    auto* w = new frmMainSub;
    main.AddServerWindow(w);
    QCOMPARE(w->txtConsole->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(w->txtConsole->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(w->txtConsole->font().pointSizeF(), 12.0);
    QCOMPARE(w->txtIngameChat->font().pointSizeF(), 8.25);
}

QTEST_MAIN(tst_frmMainSubConstruction)
#include "tst_frmMainSubConstruction.moc"
