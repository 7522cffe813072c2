// The real message boxes behind the prompts: Enter presses the button the
// question asks to start on, or the box's own choice when it names none.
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
};

void tst_PromptDialogs::initTestCase() {
    Prompt::SetHandler(nullptr);
    Prompt::UseDialogs();
}

void tst_PromptDialogs::enterPressesTheDefaultButton_data() {
    QTest::addColumn<Prompt::Buttons>("buttons");
    QTest::addColumn<std::optional<Prompt::Answer>>("defaultButton");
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
    QFETCH(std::optional<Prompt::Answer>, defaultButton);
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
    r.defaultButton = defaultButton;
    const Prompt::Answer got = Prompt::Ask(r).answer;
    QVERIFY(!gaveUp);
    QCOMPARE(got, answer);
    QCOMPARE(shownText, "Apply anyway?");
}

QTEST_MAIN(tst_PromptDialogs)
#include "tst_PromptDialogs.moc"
