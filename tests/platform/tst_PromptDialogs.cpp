// The real message boxes behind the prompts: Enter presses the button the
// question asks to start on, or the box's own choice when it names none; a
// confirmation answers No to Enter and to Escape.
#include "platform/Prompt.h"

#include "OnEvent.h"

#include <QApplication>
#include <QMessageBox>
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

QTEST_MAIN(tst_PromptDialogs)
#include "tst_PromptDialogs.moc"
