// The boxes that remember what the admin typed (the console's command box,
// the chat page's say box, the in-game menu's say box) keep the newest 500
// lines however long the program runs, typed as the admin types them.
#include "FakeKeyState.h"
#include "PromptScript.h"
#include "ServerWindowFixture.h"
#include "chat/IngameChatPage.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSub.h"
#include "server/players/frmIngame.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

class tst_TypedHistories : public QObject {
    Q_OBJECT
private slots:
    void keepsTheNewest500Lines_data();
    void keepsTheNewest500Lines();
};

void tst_TypedHistories::keepsTheNewest500Lines_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("console") << "console";
    QTest::newRow("chat page say box") << "chat page";
    QTest::newRow("in-game menu say box") << "in-game menu";
}

void tst_TypedHistories::keepsTheNewest500Lines() {
    QFETCH(QString, box);
    ServerWindowFixture f;
    FakeKeyState keys;
    PromptScript prompts;
    // Not connected: each line is told as not sent, and still remembered.
    QPointer<frmIngame> ingame;
    QComboBox* combo = nullptr;
    if (box == "console") {
        combo = f.window->Features().console->cbCommand;
    } else if (box == "chat page") {
        combo = f.window->Features().chat->cbCommunicationSay;
    } else {
        ingame = frmIngame::Open();
        combo = ingame->txtSay;
    }
    QLineEdit* edit = combo->lineEdit();
    // A few more than the box keeps, each typed and sent with Enter.
    const int typed = 530;
    for (int i = 1; i <= typed; ++i) {
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("say %1").arg(i));
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY2(edit->text().isEmpty(), qPrintable(edit->text()));
    }
    QCOMPARE(combo->count(), 500);
    // The newest, oldest first; the first 30 went.
    for (int i = 0; i < 500; ++i)
        QCOMPARE(combo->itemText(i), QStringLiteral("say %1").arg(typed - 500 + 1 + i));
    QCOMPARE(combo->findText(QStringLiteral("say 30")), -1);
    QVERIFY(prompts.asked().isEmpty());
    if (ingame) delete ingame.data();
}

QTEST_MAIN(tst_TypedHistories)
#include "tst_TypedHistories.moc"
