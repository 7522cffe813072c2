// The real message boxes behind the prompts: Enter presses the button the
// question asks to start on, or the box's own choice when it names none.
#include "platform/Prompt.h"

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
    // The box is looked for once its own loop runs; Enter goes to it as a
    // user's key would. Not found within 5 s, it is closed, and the test
    // fails instead of hanging.
    QTimer look;
    look.setInterval(10);
    int tries = 0;
    connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box && ++tries < 500) return;
        look.stop();
        if (!box) {
            gaveUp = true;
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
            return;
        }
        shownText = box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    look.start();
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
