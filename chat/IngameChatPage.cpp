#include "chat/IngameChatPage.h"

#include "core/modFormControls.h"
#include "server/frmMainSub.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

IngameChatPage::IngameChatPage(frmMainSub* window) : window_(window) {
    using modFormControls::Named;
    setObjectName(QStringLiteral("tcpIngameChat"));
    auto* v = new QVBoxLayout(this);
    txtIngameChat = Named(new QPlainTextEdit, "txtIngameChat");
    txtIngameChat->setReadOnly(true);
    txtIngameChat->setMaximumBlockCount(20000);
    v->addWidget(txtIngameChat, 1);
    cbCommunicationSay = Named(new QComboBox, "cbCommunicationSay");
    cbCommunicationSay->setEditable(true);
    cbCommunicationSay->setInsertPolicy(QComboBox::NoInsert);
    v->addWidget(cbCommunicationSay);
    auto* h = new QHBoxLayout;
    cmdIngameChatClear = Named(new QPushButton(QStringLiteral("Clear")), "cmdIngameChatClear");
    cmdCommunicationAdd = Named(new QPushButton(QStringLiteral("Add")), "cmdCommunicationAdd");
    cmdCommunicationSend = Named(new QPushButton(QStringLiteral("Send")), "cmdCommunicationSend");
    h->addWidget(cmdIngameChatClear);
    h->addStretch(1);
    h->addWidget(cmdCommunicationAdd);
    h->addWidget(cmdCommunicationSend);
    v->addLayout(h);
    tmrIngameChat.setInterval(500);
}

void IngameChatPage::CHATLETShutDown() {
    tmrIngameChat.stop();
    window_->ShowChatInactive();
    const QString folder = window_->ProfileFolder();
    if (!folder.isEmpty()) QFile::remove(folder + QStringLiteral("/Chat/chatlet.log"));
}

void IngameChatPage::IngameChatCheck() {
    if (!window_->connection->Connected()) return;
    // Until the chat client can be started the chat stays off.
    CHATLETShutDown();
}

void IngameChatPage::LoadICSettings() {}
void IngameChatPage::CheckICLoggingEnabled() {}
void IngameChatPage::LoadICAdvertisingMessages() {}
void IngameChatPage::StartIngameChat() {}
