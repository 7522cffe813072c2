// What the program says in game under its own name: every form, exactly as
// the players and the servers get it.
#include "server/connection/jobs/Announcement.h"

#include <QTest>

using Announcement::Form;

// Lets the table hold a Form in its first column.
Q_DECLARE_METATYPE(Announcement::Form)

class tst_Announcement : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a form, the text and the admin name put into it, and the exact result. Colour
    // codes such as ^4 are part of that result, so moving one by a single space fails the row.
    void everyFormReadsAsSent_data() {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("admin");
        QTest::addColumn<QString>("expected");
        // Text and admin are both filled in here to show that the tag takes up neither.
        QTest::newRow("tag") << Form::Tag << "ignored"
                             << "Boss"
                             << "CoD VN 13";
        QTest::newRow("lead") << Form::Lead << "Map restarted by ^4Boss"
                              << ""
                              << "^7CoD VN 13 ^4||^7 Map restarted by ^4Boss";
        QTest::newRow("untagged lead") << Form::UntaggedLead << "Kicked by Boss"
                                       << ""
                                       << "^4||^7 Kicked by Boss";
        // This form does use the admin name, and puts it in brackets before the text.
        QTest::newRow("admin lead") << Form::AdminLead << "hello all"
                                    << "Boss"
                                    << "CoD VN 13^4[^7Boss^4]: ^7hello all";
        // Here the blank stands before ^7, while the plain lead above has it after: "^4|| ^7"
        // against "^4||^7 ".
        QTest::newRow("info answer lead") << Form::InfoAnswerLead << "^7Current time is: ^412:00"
                                          << ""
                                          << "^7CoD VN 13 ^4|| ^7Current time is: ^412:00";
        QTest::newRow("welcome lead") << Form::WelcomeLead << "Welcome Bob"
                                      << ""
                                      << "^7CoD VN 13 ^4|| ^7Welcome Bob";
        // From here on the forms hold a whole console command, with the message in quotes except
        // for the current time.
        QTest::newRow("next map") << Form::NextMap << "Next map^4: ^7mp_crash"
                                  << ""
                                  << "say \"^7CoD VN 13 ^4|| Next map^4: ^7mp_crash\"";
        // Without the tag the text gets its own ^4, which in the tagged form comes from before the
        // bars.
        QTest::newRow("next map untagged") << Form::NextMapUntagged << "Next map^4: ^7mp_crash"
                                           << ""
                                           << "say \"^4Next map^4: ^7mp_crash\"";
        QTest::newRow("messaging centre") << Form::MessagingCentre << "Visit us"
                                          << ""
                                          << "Say \"CoD VN 13 ^4|| ^7Visit us\"";
        QTest::newRow("messaging centre untagged") << Form::MessagingCentreUntagged << "Visit us"
                                                   << ""
                                                   << "Say \"Visit us\"";
        // The joining name is passed as the text, not as the admin. In "^713" the code is ^7 and
        // the 13 belongs to the program's name.
        QTest::newRow("joining") << Form::Joining << "Boss"
                                 << ""
                                 << "Say \"Boss is joining the server via ^4CoD VN ^713\"";
        QTest::newRow("current time") << Form::CurrentTime << "12:00:00"
                                      << ""
                                      << "say ^7CoD VN 13 ^4|| ^7Current time is ^412:00:00";
        // What is put in is never read as a place of the pattern.
        QTest::newRow("placeholders in the text stay") << Form::AdminLead << "%N %V %T %A 100%"
                                                       << "%A%"
                                                       << "CoD VN 13^4[^7%A%^4]: ^7%N %V %T %A 100%";
    }

    void everyFormReadsAsSent() {
        QFETCH(Form, form);
        QFETCH(QString, text);
        QFETCH(QString, admin);
        QFETCH(QString, expected);
        QCOMPARE(Announcement::Text(form, text, admin), expected);
    }
};

// Announcement::Text only builds strings, so no GUI application is needed.
QTEST_GUILESS_MAIN(tst_Announcement)
#include "tst_Announcement.moc"
