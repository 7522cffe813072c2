// The real message boxes behind the prompts: Enter presses the button the
// question asks to start on, or the box's own choice when it names none; a
// confirmation answers No to Enter and to Escape.
#include "platform/Prompt.h"

#include "OnEvent.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

Q_DECLARE_METATYPE(Prompt::Answer)
Q_DECLARE_METATYPE(std::optional<Prompt::Answer>)

class tst_PromptDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void enterPressesTheDefaultButton_data();
    void enterPressesTheDefaultButton();
    void confirmationAnswersNoToEnterAndEscape_data();
    void confirmationAnswersNoToEnterAndEscape();
    void openReturnsAndTheAnswerFollows_data();
    void openReturnsAndTheAnswerFollows();
    void openBoxGoesWithItsAsker();
};

namespace {
// Presses `key` on the first message box that shows, once its own loop runs,
// as a user's key would. A box still open after 5 s is closed, and gaveUp()
// tells the test to fail instead of hanging.
class KeyOnBox {
public:
    explicit KeyOnBox(int key)
        : shown_(qApp, QEvent::Show, [this, key](QObject* object) {
              auto* box = qobject_cast<QMessageBox*>(object);
              if (!box) return;
              QTimer::singleShot(0, box, [this, box, key] {
                  text_ = box->text();
                  QTest::keyClick(box, Qt::Key(key));
              });
          }) {
        giveUp_.setSingleShot(true);
        QObject::connect(&giveUp_, &QTimer::timeout, [this] {
            if (QWidget* open = QApplication::activeModalWidget()) {
                gaveUp_ = true;
                open->close();
            }
        });
        giveUp_.start(5000);
    }
    bool gaveUp() const { return gaveUp_; }
    QString text() const { return text_; }

private:
    OnEvent shown_;
    QTimer giveUp_;
    bool gaveUp_ = false;
    QString text_;
};
} // namespace

void tst_PromptDialogs::initTestCase() {
    Prompt::SetHandler(nullptr);
    Prompt::UseDialogs();
}

void tst_PromptDialogs::enterPressesTheDefaultButton_data() {
    QTest::addColumn<Prompt::Buttons>("buttons");
    QTest::addColumn<std::optional<Prompt::Answer>>("defaultAnswer");
    QTest::addColumn<Prompt::Answer>("answer");
    QTest::newRow("Yes/No, No asked for")
        << Prompt::Buttons::YesNo << std::optional(Prompt::Answer::No) << Prompt::Answer::No;
    QTest::newRow("Yes/No, none asked for")
        << Prompt::Buttons::YesNo << std::optional<Prompt::Answer>() << Prompt::Answer::Yes;
    QTest::newRow("OK/Cancel, Cancel asked for")
        << Prompt::Buttons::OkCancel << std::optional(Prompt::Answer::Cancel) << Prompt::Answer::Cancel;
}

void tst_PromptDialogs::enterPressesTheDefaultButton() {
    QFETCH(Prompt::Buttons, buttons);
    QFETCH(std::optional<Prompt::Answer>, defaultAnswer);
    QFETCH(Prompt::Answer, answer);
    QString shownText;
    bool gaveUp = false;
    // Once the box shows and its own loop runs, Enter goes to it as a
    // user's key would. A box that never shows is closed after 5 s, and the
    // test fails instead of hanging.
    OnEvent shown(qApp, QEvent::Show, [&](QObject* object) {
        auto* box = qobject_cast<QMessageBox*>(object);
        if (!box) return;
        QTimer::singleShot(0, box, [&shownText, box] {
            shownText = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, [&gaveUp] {
        if (QWidget* open = QApplication::activeModalWidget()) {
            gaveUp = true;
            open->close();
        }
    });
    giveUp.start(5000);
    Prompt::Request r;
    r.text = QStringLiteral("Apply anyway?");
    r.buttons = buttons;
    r.icon = Prompt::Icon::Warning;
    r.defaultAnswer = defaultAnswer;
    const Prompt::Answer got = Prompt::Ask(r).answer;
    QVERIFY(!gaveUp);
    QCOMPARE(got, answer);
    QCOMPARE(shownText, "Apply anyway?");
}

void tst_PromptDialogs::confirmationAnswersNoToEnterAndEscape_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void tst_PromptDialogs::confirmationAnswersNoToEnterAndEscape() {
    QFETCH(int, key);
    KeyOnBox press(key);
    const bool yes = Prompt::Confirm(QStringLiteral("Kick all players?"));
    QVERIFY(!press.gaveUp());
    QCOMPARE(press.text(), "Kick all players?");
    QVERIFY(!yes);
}

void tst_PromptDialogs::openReturnsAndTheAnswerFollows_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Prompt::Answer>("answer");
    QTest::newRow("Enter") << int(Qt::Key_Return) << Prompt::Answer::No;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << Prompt::Answer::No;
    QTest::newRow("Y") << int(Qt::Key_Y) << Prompt::Answer::Yes;
}

// A box opened for a step of an action: Open returns with the box on
// screen, and the answer comes once the admin has given it.
void tst_PromptDialogs::openReturnsAndTheAnswerFollows() {
    QFETCH(int, key);
    QFETCH(Prompt::Answer, answer);
    QObject asker;
    std::optional<Prompt::Answer> heard;
    Prompt::Request r;
    r.text = QStringLiteral("Kick Bob?");
    r.buttons = Prompt::Buttons::YesNo;
    r.defaultAnswer = Prompt::Answer::No;
    Prompt::Open(r, &asker, [&heard](const Prompt::Reply& reply) { heard = reply.answer; });
    QVERIFY(!heard);
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    QCOMPARE(box->text(), r.text);
    QTest::keyClick(box, Qt::Key(key));
    QTRY_VERIFY(heard);
    QCOMPARE(*heard, answer);
}

// The asker goes while its box is open (its action ended): the box closes,
// and nobody hears an answer.
void tst_PromptDialogs::openBoxGoesWithItsAsker() {
    auto* asker = new QObject;
    bool heard = false;
    Prompt::Request r;
    r.text = QStringLiteral("Bob is no longer on the server; nothing was sent.");
    Prompt::Open(r, asker, [&heard](const Prompt::Reply&) { heard = true; });
    QPointer<QWidget> box = QApplication::activeModalWidget();
    QVERIFY(box);
    delete asker;
    QTRY_VERIFY(!box);
    QVERIFY(!heard);
}

QTEST_MAIN(tst_PromptDialogs)
#include "tst_PromptDialogs.moc"
