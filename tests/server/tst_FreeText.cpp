// Free text in the commands the program sends: messages, reasons, answers
// and the admin's name reach the server as one command, whatever they hold,
// and the boxes whose value stands bare take a whole number only.
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "chat/ChatReplies.h"
#include "chat/WordRules.h"
#include "dialogs/settings/frmDialogWarCenter.h"
#include "platform/Database.h"
#include "punkbuster/MultiServerBan.h"
#include "punkbuster/frmPunkbusterKickBan.h"
#include "server/connection/jobs/AnnouncedChange.h"
#include "server/connection/rcon/AdminControlFilter.h"
#include "server/frmMainSub.h"
#include "server/frmMainSubTabs.h"
#include "server/messaging/modMessagingCenter.h"
#include "server/players/PlayerMessages.h"
#include "server/players/PlayerModeration.h"
#include "server/players/PlayerlistPage.h"
#include "server/players/PunkBusterCommands.h"
#include "server/players/frmIngame.h"
#include "server/players/modSendCommandKick.h"
#include "server/players/ucManualClientManagement.h"
#include "shell/frmMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Where free text goes into a command.
enum class Place {
    RotationSay,
    PunkBusterTask,
    InfoAnswer,
    CurrentAdminAnswer,
    Affirmation,
    Welcome,
    Warning,
    KickAnnouncement,
    PunkBusterKick,
    PunkBusterBan,
    PunkBusterGuidBan,
    MultiServerBan,
    // From here to ManualGuidBan, and again for the last three, the text goes through a server
    // window and the commands are read from the fixture's server; the other places only call the
    // function that builds the command.
    KickDialog,
    BanDialog,
    GuidBanDialog,
    ManualKick,
    ManualBan,
    ManualGuidBan,
    PrivateMessage,
    SayWindow,
    ChatPageSay,
    FunctionAnnouncement,
};

// The commands a place sent or built with the text, and among them those
// that carry it (the others: a list refresh, the announced function).
struct Sent {
    // Each entry here must be a single console command, whether or not it holds the text.
    QStringList all;
    // A subset of all. It must not be empty, and each entry must contain the text in its cleaned
    // form.
    QStringList carrying;
};

// For places whose function returns the command itself: nothing else is sent along, so each
// command is expected to carry the text and both lists are the same.
Sent built(const QStringList& commands) {
    return {commands, commands};
}

// Latin-1 turns each byte into exactly one character, so a stray quote or line break that reached
// the server is still there to be found.
QStringList texts(const QList<QByteArray>& commands) {
    QStringList out;
    for (const QByteArray& c : commands)
        out << QString::fromLatin1(c);
    return out;
}

// What the server got; those that begin with `verb` carry the text.
Sent received(ServerWindowFixture& f, const QString& verb) {
    // Settle before reading, or the list could lack commands that are still on their way.
    f.settle();
    Sent sent;
    sent.all = texts(f.server.commands());
    // The match is on the beginning and minds case: "pb_sv_Kick" leaves out the "pb_sv_plist"
    // refresh, which then stands in all only.
    for (const QString& c : std::as_const(sent.all))
        if (c.startsWith(verb)) sent.carrying << c;
    // If no command begins with verb, carrying stays empty and the test fails on that, so a click
    // that sent nothing cannot pass.
    return sent;
}

QString logging(ServerWindowFixture& f) {
    return f.home.file("Profiles/Test/Logging.mdb");
}

// One of the PunkBuster list's dialogs for player 3, its reasons typed.
Sent throughDialog(frmPunkbusterKickBan::Mode mode, const QString& text) {
    ServerWindowFixture f;
    // Without its log database the helper gives an empty Sent, which fails the row at the check on
    // carrying.
    if (!Database::CreateFromTemplate("Logging.mdb", logging(f))) return {};
    f.connectSockets();
    // The list the dialog asks for after its command.
    f.server.on("pb_sv_plist", "PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] [Power] "
                               "[Auth Rate] [Recent SS] [O/S] [Name]\n"
                               "PunkBuster Server: End of Player List (0 Players)\n");
    // The name box gets the same text as the reasons, so a command that takes in the name is held
    // to the same rule.
    FieldsOf(f.window).txtServerNAME->setText(text);
    // Declared after the fixture, so the dialog is destroyed before the windows it was given.
    frmPunkbusterKickBan d(ServerWindows::OfWidget(f.window),
                           {.clientnumber = "3",
                            .guid = "aaaabbbbccccddddeeeeffff00003333",
                            .name = "Bob",
                            .address = "1.2.3.4:28960"},
                           f.main.get());
    // The mode set here and the button clicked below both follow from mode; they have to stay in
    // step when a mode is added.
    d.SetMode(mode);
    d.show();
    d.txtReason->setText(text);
    d.txtPrivateReason->setText(text);
    using Mode = frmPunkbusterKickBan::Mode;
    (mode == Mode::Kick ? d.cmdKick : mode == Mode::Ban ? d.cmdBan : d.cmdGUIDBan)->click();
    // Ban and GUID ban share one verb, as only the beginning of the command is compared.
    return received(f, mode == Mode::Kick ? "pb_sv_Kick" : "pb_sv_Ban");
}

// The "Manual" page, every box filled with a plain value but the reasons.
Sent throughManualPage(QPushButton* ucManualClientManagement::*button, const QString& text) {
    ServerWindowFixture f;
    if (!Database::CreateFromTemplate("Logging.mdb", logging(f))) return {};
    f.connectSockets();
    // The button comes as a pointer to member, because the caller names it before the fixture has
    // made a page to take it from.
    ucManualClientManagement* m = PageOf<PlayerlistPage>(f.window)->ucManualClientManagement1;
    m->txtKickName->setText("Bob");
    // A whole number, since any other kick time is refused with a message (see
    // bareNumberBoxesTakeDigitsOnly) and no command would go out.
    m->txtKickTime->setText("15");
    m->txtBanName->setText("Bob");
    m->txtGuidBanGuid->setText("abc");
    // All the reasons are filled whichever button is clicked, so the helper need not know which
    // boxes that button reads.
    for (QLineEdit* reason : {m->txtKickReason, m->txtKickPrivateReason, m->txtBanReason,
                              m->txtBanPrivateReason, m->txtGuidBanReason})
        reason->setText(text);
    (m->*button)->click();
    // This short verb fits all three buttons, but it also counts any other command that begins
    // with "pb_sv_" as one that must carry the text.
    return received(f, "pb_sv_");
}

Sent throughSayWindow(const QString& text) {
    ServerWindowFixture f;
    f.connectSockets();
    FieldsOf(f.window).txtServerNAME->setText(text);
    frmIngame* w = frmIngame::Open();
    // setEditText types into the combo box's edit line without adding an entry to its list.
    w->txtSay->setEditText(text);
    w->cmdCommunicationSend->click();
    Sent sent = received(f, "Say ");
    // The window is reached through a static Instance() and not owned by the fixture, so it is
    // deleted here, after the commands are read and while the fixture still lives; the next row
    // opens a new one.
    delete frmIngame::Instance();
    return sent;
}

Sent throughChatPage(const QString& text) {
    ServerWindowFixture f;
    f.connectSockets();
    FieldsOf(f.window).txtServerNAME->setText(text);
    f.window->Features().chat->cbCommunicationSay->setEditText(text);
    f.window->Features().chat->cmdCommunicationSend->click();
    return received(f, "Say ");
}

Sent throughFunction(const QString& text) {
    ServerWindowFixture f;
    f.connectSockets();
    f.stepWaits();
    // Command and function text are plain here, so the name box is the one source from which the
    // announcement can get the text.
    FieldsOf(f.window).txtServerNAME->setText(text);
    (new AnnouncedChange(*f.window->Connection(), f.window, "map_restart", "map restart"))->Start();
    // The announced map_restart does not begin with "Say "; it is not asked to carry the text, but
    // it still has to be one command.
    return received(f, "Say ");
}

// Turns a row of the table into commands. A new Place needs a case here and an entry in the places
// table; with no default label, a compiler that warns of unhandled enum values points out a
// missing case.
Sent send(Place place, const QString& text) {
    using namespace modMessagingCenter;
    // The text stands in as the admin's name, which is what the current admin answer has to carry.
    const ChatReplies::InfoContext context{.time = "12:00:00", .admin = text, .player = "Bob"};
    switch (place) {
    case Place::RotationSay:
        // Where a function takes a flag, both values are built, so that neither form of the
        // command escapes the check.
        return built({SayCommand(text, false), SayCommand(text, true)});
    case Place::PunkBusterTask:
        // Two tasks go in, but only the first command is kept: the second is made from "b" and
        // would fail the check for the text.
        return built(BuildTaskCommands({{text, "60"}, {"b", "30"}}).commands.mid(0, 1));
    case Place::InfoAnswer:
        // value(0) gives a default answer when the list is empty, where an index would read out of
        // range; the row then fails because the text is not in it.
        return built({ChatReplies::InfoAnswers("!rules", context, {{"rules", text}}).value(0).command});
    case Place::CurrentAdminAnswer:
        // No answers are given, so the reply can take the text only from the context.
        return built({ChatReplies::InfoAnswers("!currentadmin", context, {}).value(0).command});
    case Place::Affirmation:
        // The second call leaves one of the two texts empty; the command must still carry the
        // other.
        return built({ChatReplies::Affirmation("Bob", text, text, false),
                      ChatReplies::Affirmation("Bob", text, "", true)});
    case Place::Welcome:
        return built({ChatReplies::Welcome("Bob", text, false), ChatReplies::Welcome("Bob", text, true)});
    case Place::Warning:
        return built({WordRules::SayCommand(WordRules::Rule::BadWords, WordRules::Reaction::Plain, text,
                                            "Bob", 1, "3", false),
                      WordRules::SayCommand(WordRules::Rule::BadWords, WordRules::Reaction::LaterWarning,
                                            text, "Bob", 2, "3", true)});
    case Place::KickAnnouncement:
        return built({modSendCommandKick::Announcement("Bob is kicked by ", text, text, true),
                      modSendCommandKick::Announcement("Bob is kicked by ", text, text, false)});
    case Place::PunkBusterKick:
        return built({PunkBusterCommands::Kick("3", "5", text, text)});
    case Place::PunkBusterBan:
        return built({PunkBusterCommands::Ban("3", text, text)});
    case Place::PunkBusterGuidBan:
        return built({PunkBusterCommands::GuidBan("abc", "Bob", "1.2.3.4:28960", text)});
    case Place::MultiServerBan:
        return built({MultiServerBan::Command(
            {.guid = "abc", .name = "Bob", .address = "1.2.3.4:28960", .reason = text})});
    case Place::KickDialog:
        return throughDialog(frmPunkbusterKickBan::Mode::Kick, text);
    case Place::BanDialog:
        return throughDialog(frmPunkbusterKickBan::Mode::Ban, text);
    case Place::GuidBanDialog:
        return throughDialog(frmPunkbusterKickBan::Mode::GuidBan, text);
    case Place::ManualKick:
        return throughManualPage(&ucManualClientManagement::cmdKick, text);
    case Place::ManualBan:
        return throughManualPage(&ucManualClientManagement::cmdBan, text);
    case Place::ManualGuidBan:
        return throughManualPage(&ucManualClientManagement::cmdBanGuid, text);
    case Place::PrivateMessage:
        return built({PlayerMessages::PrivateMessageCommand("3", text, text, "65280", false),
                      PlayerMessages::PrivateMessageCommand("3", text, text, "65280", true)});
    case Place::SayWindow:
        return throughSayWindow(text);
    case Place::ChatPageSay:
        return throughChatPage(text);
    case Place::FunctionAnnouncement:
        return throughFunction(text);
    }
    // Reached only with a value outside the enum; the empty result fails the row.
    return {};
}

} // namespace

// Lets QTest store a Place in a data column and QFETCH take it out again. The macro specialises a
// Qt template, so it stands outside the namespace.
Q_DECLARE_METATYPE(Place)

class tst_FreeText : public QObject {
    Q_OBJECT
private slots:
    void freeTextStaysOneCommand_data();
    void freeTextStaysOneCommand();
    void bareNumberBoxesTakeDigitsOnly_data();
    void bareNumberBoxesTakeDigitsOnly();
};

void tst_FreeText::freeTextStaysOneCommand_data() {
    QTest::addColumn<Place>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("carried");
    const struct {
        const char* name;
        Place place;
    } places[] = {
        {"rotation say", Place::RotationSay},
        {"PunkBuster task", Place::PunkBusterTask},
        {"info answer", Place::InfoAnswer},
        {"current admin answer", Place::CurrentAdminAnswer},
        {"affirmation", Place::Affirmation},
        {"welcome", Place::Welcome},
        {"warning", Place::Warning},
        {"kick announcement", Place::KickAnnouncement},
        {"PunkBuster kick", Place::PunkBusterKick},
        {"PunkBuster ban", Place::PunkBusterBan},
        {"PunkBuster GUID ban", Place::PunkBusterGuidBan},
        {"multi-server ban", Place::MultiServerBan},
        {"kick dialog", Place::KickDialog},
        {"ban dialog", Place::BanDialog},
        {"GUID ban dialog", Place::GuidBanDialog},
        {"manual kick", Place::ManualKick},
        {"manual ban", Place::ManualBan},
        {"manual GUID ban", Place::ManualGuidBan},
        {"private message", Place::PrivateMessage},
        {"say window", Place::SayWindow},
        {"chat page say box", Place::ChatPageSay},
        {"function announcement", Place::FunctionAnnouncement},
    };
    // Each text would start a second command if it went in raw. In a";quit;" the first quote
    // closes the argument and the semicolon makes quit a command of its own. In the carried form
    // double quotes have become single ones, so the semicolons stay inside the argument, and a
    // line break has become a space.
    const struct {
        const char* name;
        const char* text;
        const char* carried;
    } texts[] = {
        {"quotes and semicolons", "a\";quit;\"", "a';quit;'"},
        {"carriage return", "a\rquit", "a quit"},
        {"line feed", "a\nquit", "a quit"},
    };
    // Every place meets every text: 22 places and 3 texts make 66 rows, named like "welcome, line
    // feed".
    for (const auto& p : places)
        for (const auto& t : texts)
            QTest::addRow("%s, %s", p.name, t.name)
                << p.place << QString::fromLatin1(t.text) << QString::fromLatin1(t.carried);
}

void tst_FreeText::freeTextStaysOneCommand() {
    QFETCH(Place, place);
    QFETCH(QString, text);
    QFETCH(QString, carried);
    const Sent sent = send(place, text);
    // Without this the last loop would pass with nothing to look at.
    QVERIFY(!sent.carrying.isEmpty());
    // The program's own splitter does the counting; a text that broke out of its quotes shows as a
    // further command.
    for (const QString& command : sent.all)
        QVERIFY2(AdminControl::ConsoleCommands(command).size() == 1, qPrintable(command));
    // Only contained, not equal, because the verb, names and other wording stand around the text.
    for (const QString& command : sent.carrying)
        QVERIFY2(command.contains(carried), qPrintable(command));
}

void tst_FreeText::bareNumberBoxesTakeDigitsOnly_data() {
    // Either one of two labels, "kick dialog" or "manual kick", or the object name of a line edit
    // in the war center dialog.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const struct {
        const char* box;
        const char* text;
        const char* message;
    } rows[] = {
        {"kick dialog", "10;quit", "The kick time must be a whole number of minutes."},
        {"kick dialog", "1.5", "The kick time must be a whole number of minutes."},
        {"manual kick", "10;quit", "The kick time must be a whole number of minutes."},
        {"manual kick", "10 ", "The kick time must be a whole number of minutes."},
        {"txtSDScoreLimit", "10;quit", "Score limit must be a whole number."},
        {"txtSDGracePeriod", "1/**/5", "Grace period must be a whole number."},
        {"txtTDMTimeLimit", "10;quit", "Time limit must be a whole number."},
    };
    for (const auto& r : rows)
        QTest::addRow("%s, %s", r.box, r.text)
            << QString::fromLatin1(r.box) << QString::fromLatin1(r.text) << QString::fromLatin1(r.message);
}

void tst_FreeText::bareNumberBoxesTakeDigitsOnly() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    ServerWindowFixture f;
    QVERIFY(Database::CreateFromTemplate("Logging.mdb", logging(f)));
    f.connectSockets();
    PromptScript prompts;
    // Scripted before the click, since the message comes up while the click is being handled.
    prompts.answer(Prompt::Answer::Ok);
    if (box == "kick dialog") {
        frmPunkbusterKickBan d(ServerWindows::OfWidget(f.window), {.clientnumber = "3", .name = "Bob"},
                               f.main.get());
        d.SetMode(frmPunkbusterKickBan::Mode::Kick);
        d.show();
        d.txtKickTime->setText(text);
        d.cmdKick->click();
        // The dialog stays with what was typed.
        QVERIFY(d.isVisible());
        QCOMPARE(d.txtKickTime->text(), text);
    } else if (box == "manual kick") {
        ucManualClientManagement* m = PageOf<PlayerlistPage>(f.window)->ucManualClientManagement1;
        m->txtKickName->setText("Bob");
        m->txtKickTime->setText(text);
        m->cmdKick->click();
        QCOMPARE(m->txtKickTime->text(), text);
    } else {
        // The war center dialog is given no window, so the active one has to be set before it is
        // made.
        ServerWindows::SetActive(ServerWindows::Of(f.window));
        frmDialogWarCenter d;
        d.show();
        // The box's name picks the half of the dialog: "txtTDMTimeLimit" goes with cbMap2,
        // txtTDMPassword and cmdSetTDM, the "txtSD" boxes with cbMap1, txtSDPassword and cmdSetSD.
        const bool tdm = box.startsWith("txtTDM");
        QComboBox* map = tdm ? d.cbMap2 : d.cbMap1;
        map->setCurrentIndex(map->findText("mp_toujane"));
        // Map and password are filled in so that the number is the only thing left to refuse;
        // another complaint would fail the comparison of the message.
        d.ControlAs<QLineEdit>(tdm ? "txtTDMPassword" : "txtSDPassword")->setText("clan war");
        d.ControlAs<QLineEdit>(box)->setText(text);
        (tdm ? d.cmdSetTDM : d.cmdSetSD)->click();
        QVERIFY(!d.Running());
    }
    // Exactly one message: a second would mean that the work went on after the refusal.
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.last().text, message);
    // Give a command that was sent after all the time to arrive, or the empty list below would
    // prove nothing.
    f.settle();
    QCOMPARE(f.server.commands(), QList<QByteArray>{});
}

QTEST_MAIN(tst_FreeText)
#include "tst_FreeText.moc"
