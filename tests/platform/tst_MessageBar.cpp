// The message bar as a box of a side column's width: every line it shows
// fits the box, the lines it shows are the message (or the message cut with
// "…" and whole in the tooltip), and its controls keep apart whatever the
// message. Lines are compared with the message, never counted in pixels.
#include "platform/MessageBar.h"
#include "platform/WrappedLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolButton>

namespace {

// The text without its spaces and line breaks: what the lines shown must
// hold, wherever they break.
QString letters(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

struct Box {
    QWidget column;
    MessageBar* bar = new MessageBar(&column, MessageBar::Shape::Box);
    Box() {
        column.resize(400, 600);
        bar->setFixedWidth(217);
        column.show();
    }
    WrappedLabel* text() const { return bar->findChild<WrappedLabel*>("messageBarText"); }
    WrappedLabel* title() const { return bar->findChild<WrappedLabel*>("messageBarTitle"); }
    QWidget* button() const { return bar->findChild<QWidget*>("messageBarButton23001"); }
    QWidget* close() const { return bar->findChild<QWidget*>("messageBarClose"); }
    void resizeTo(int height) {
        bar->resize(bar->width(), height);
        QCoreApplication::processEvents();
    }
};

const QString kPath = QStringLiteral("/home/admin/.local/share/games/call-of-duty-4-modern-warfare/"
                                     "players/profiles/server-admin/iw3mp.exe");

} // namespace

class tst_MessageBar : public QObject {
    Q_OBJECT
private slots:
    void boxShowsTheMessageInItsWidth_data();
    void boxShowsTheMessageInItsWidth();
    void boxControlsKeepApart_data();
    void boxControlsKeepApart();
    void withdrawTakesOnlyItsOwnMessage();
    void heldMessageKeepsNoticesBehindIt_data();
    void heldMessageKeepsNoticesBehindIt();
};

void tst_MessageBar::boxShowsTheMessageInItsWidth_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut"); // at the height it asks for
    QTest::newRow("connection error")
        << "Connection error"
        << "Bravo [127.0.0.1:28963] might be down or you have entered a wrong IP "
           "addres."
        << false;
    QTest::newRow("a folder path longer than a line") << "iw3mp.exe was not found in " + kPath + "."
                                                      << "Set the game's folder: " + kPath << false;
    QTest::newRow("a word longer than a line")
        << "Ban not written"
        << "No ban for 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08 in the list."
        << false;
    QTest::newRow("line breaks") << "Player list empty"
                                 << "first line\nsecond line\r\nthird line" << false;
    QTest::newRow("longer than the box shows")
        << "Server busy"
        << QString("12 automatic actions (kicks, bans, warnings, messages) wait for their turn: the server "
                   "takes one rcon command a second. None is dropped. ")
               .repeated(6)
        << true;
    QTest::newRow("no text") << "Connection error"
                             << "" << false;
}

// At the height it asks for, and squeezed to its smallest: each line it
// shows fits its label; all of the message, or its beginning cut with "…"
// and the whole of it as the tooltip.
void tst_MessageBar::boxShowsTheMessageInItsWidth() {
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, cut);
    Box box;
    box.bar->ShowMessage(title, text, false);
    QCOMPARE(box.bar->Title(), title);
    QCOMPARE(box.bar->Text(), text);

    const int asked = box.bar->sizeHint().height();
    const int fewest = box.bar->minimumSizeHint().height();
    QVERIFY(fewest <= asked);
    for (int height : {asked, fewest}) {
        box.resizeTo(height);
        const QString at = QString("at height %1").arg(height);
        for (WrappedLabel* label : {box.title(), box.text()}) {
            const QStringList lines = label->ShownLines();
            for (const QString& line : lines)
                QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->width(),
                         qPrintable(at + ": " + line));
            QVERIFY2(box.bar->rect().contains(label->geometry()), qPrintable(at));
            const QString shown = letters(lines.join(QString()));
            if (label->Elided()) {
                QVERIFY2(shown.endsWith(QStringLiteral("…")), qPrintable(at + ": " + shown));
                QVERIFY(letters(label->text()).startsWith(shown.chopped(1)));
                QCOMPARE(label->toolTip(), label->text());
            } else {
                QCOMPARE(shown, letters(label->text()));
                QCOMPARE(label->toolTip(), QString());
            }
        }
        // The text shows what its lines allow: all of it up to the box's
        // most lines at the asked height, two lines at least when squeezed.
        const int lines = box.text()->LineCount(box.text()->width());
        const int most = height == asked ? MessageBar::BoxTextLines : 2;
        QCOMPARE(box.text()->ShownLines().size(), std::min(lines, most));
        if (lines <= most) QVERIFY(!box.text()->Elided());
        if (height == asked) QCOMPARE(box.text()->Elided(), cut);
    }
}

void tst_MessageBar::boxControlsKeepApart_data() {
    QTest::addColumn<bool>("button");
    QTest::newRow("without the button") << false;
    QTest::newRow("with the Troubleshoot button") << true;
}

// Picture, title, close button, text and the "Troubleshoot..." button lie
// inside the box and over none of each other, at any height from its
// smallest up; the buttons do what they say.
void tst_MessageBar::boxControlsKeepApart() {
    QFETCH(bool, button);
    Box box;
    box.bar->ShowMessage("iw3mp.exe was not found in " + kPath + ".",
                         QString("The game client could not be started. ").repeated(5), button);
    QCOMPARE(box.button()->isVisible(), button);
    const int asked = box.bar->sizeHint().height();
    for (int height = box.bar->minimumSizeHint().height(); height <= asked + 20; height += 7) {
        box.resizeTo(height);
        QList<QWidget*> controls;
        for (QWidget* w : box.bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible()) controls << w;
        QCOMPARE(controls.size(), button ? 5 : 4);
        for (int i = 0; i < controls.size(); ++i) {
            QVERIFY2(box.bar->rect().contains(controls[i]->geometry()),
                     qPrintable(controls[i]->objectName()));
            for (int j = i + 1; j < controls.size(); ++j)
                QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                         qPrintable(QString("%1 and %2 at height %3")
                                        .arg(controls[i]->objectName(), controls[j]->objectName())
                                        .arg(height)));
        }
        QVERIFY(box.text()->geometry().top() > box.title()->geometry().bottom());
    }

    QSignalSpy clicked(box.bar, &MessageBar::commandClicked);
    if (button) {
        QTest::mouseClick(box.button(), Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.first().first().toInt(), MessageBar::TroubleshootCommand);
    }
    QTest::mouseClick(box.close(), Qt::LeftButton);
    QVERIFY(!box.bar->Shown());
    // The next message opens it again, with or without the button as asked.
    box.bar->ShowMessage("Server busy", "3 automatic actions wait for their turn", !button);
    QVERIFY(box.bar->Shown());
    QCOMPARE(box.button()->isVisible(), !button);
}

// A message that no longer holds goes only while the bar still shows it: a
// message that came after it stays.
void tst_MessageBar::withdrawTakesOnlyItsOwnMessage() {
    Box box;
    const QString empty = "Player list empty";
    box.bar->ShowMessage(empty, "This server's status layout is not known: the player list stays empty.",
                         false);
    box.bar->ShowMessage("Connection error", "127.0.0.1:28960 does not respond!", false);
    box.bar->Withdraw(empty);
    QVERIFY(box.bar->Shown());
    QCOMPARE(box.bar->Title(), QString("Connection error"));

    box.bar->ShowMessage(empty, "This server's status layout is not known: the player list stays empty.",
                         false);
    box.bar->Withdraw(empty);
    QVERIFY(!box.bar->Shown());
}

void tst_MessageBar::heldMessageKeepsNoticesBehindIt_data() {
    // Steps: "silence" (the held message), "notice A" / "notice B", "close"
    // (the admin's close button), "withdraw silence", "withdraw notice",
    // "message" (another one, shown as any). What shows after them: the
    // title and text, or nothing.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    const QString silence = "No reply from the server|kick 3";
    QTest::newRow("a silence, then a notice: the silence stays")
        << QStringList{"silence", "notice A"} << silence;
    QTest::newRow("a notice, then a silence: the silence") << QStringList{"notice A", "silence"} << silence;
    QTest::newRow("the admin closes the silence: the notice comes")
        << QStringList{"silence", "notice A", "close"} << "Refreshes slowed down|A";
    QTest::newRow("an answer withdraws the silence: the notice comes")
        << QStringList{"silence", "notice A", "withdraw silence"} << "Refreshes slowed down|A";
    QTest::newRow("the newer of two waiting notices comes")
        << QStringList{"silence", "notice A", "notice B", "close"} << "Refreshes slowed down|B";
    QTest::newRow("a notice withdrawn while it waits never comes")
        << QStringList{"silence", "notice A", "withdraw notice", "close"} << "";
    QTest::newRow("a closed silence holds nothing back")
        << QStringList{"silence", "close", "notice A"} << "Refreshes slowed down|A";
    QTest::newRow("a notice replaces an ordinary message")
        << QStringList{"message", "notice A"} << "Refreshes slowed down|A";
    QTest::newRow("a message replaces the silence, the notice waits behind both")
        << QStringList{"silence", "notice A", "message", "close"} << "Refreshes slowed down|A";
    QTest::newRow("the silence withdrawn with nothing waiting: the bar goes")
        << QStringList{"silence", "withdraw silence"} << "";
}

void tst_MessageBar::heldMessageKeepsNoticesBehindIt() {
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    Box box;
    MessageBar* bar = box.bar;
    bar->HoldAgainstNotices("No reply from the server");
    for (const QString& step : steps) {
        if (step == "silence")
            bar->ShowMessage("No reply from the server", "kick 3", false);
        else if (step.startsWith("notice "))
            bar->ShowNotice("Refreshes slowed down", step.section(' ', 1));
        else if (step == "close")
            QTest::mouseClick(box.close(), Qt::LeftButton);
        else if (step == "withdraw silence")
            bar->Withdraw("No reply from the server");
        else if (step == "withdraw notice")
            bar->Withdraw("Refreshes slowed down");
        else if (step == "message")
            bar->ShowMessage("Connection error", "127.0.0.1:28960 does not respond!", false);
        else
            QFAIL(qPrintable("unknown step " + step));
    }
    QCOMPARE(bar->Shown() ? bar->Title() + '|' + bar->Text() : QString(), shown);
    if (!bar->Shown()) return;
    // A notice tells how things run: the information sign; the others the error sign.
    const bool notice = bar->Title() == "Refreshes slowed down";
    QCOMPARE(bar->ShownPicture(), notice ? MessageBar::Picture::Information : MessageBar::Picture::Error);
    auto* icon = bar->findChild<QLabel*>("messageBarIcon");
    QVERIFY(icon);
    const QStyle::StandardPixmap sign =
        notice ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxCritical;
    QCOMPARE(icon->pixmap().toImage(), bar->style()->standardIcon(sign).pixmap(16, 16).toImage());
}

QTEST_MAIN(tst_MessageBar)
#include "tst_MessageBar.moc"
