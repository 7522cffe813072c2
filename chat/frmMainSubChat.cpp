// The in-game chat monitor's part of the server window.
#include "server/frmMainSub.h"

#include "core/modMultiLanguage.h"
#include "platform/UdpSocket.h"

#include <QFile>
#include <QLabel>

void frmMainSub::CHATLETShutDown() {
    tmrIngameChat.stop();
    if (lblPlayerLoggerLogIngameChatState) {
        lblPlayerLoggerLogIngameChatState->setText(
            modMultiLanguage::Text("General", "Disabled", "Ingame Chat is inactive"));
        lblPlayerLoggerLogIngameChatState->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    }
    if (!lblProfile.isEmpty()) QFile::remove(ProfileFolder() + "/Chat/chatlet.log");
}

void frmMainSub::IngameChatCheck() {
    if (UDPClient->State() == 0) return;
    // Until the chat client can be started the chat stays off.
    CHATLETShutDown();
}

void frmMainSub::LoadICSettings() {}
void frmMainSub::CheckICLoggingEnabled() {}
void frmMainSub::LoadICAdvertisingMessages() {}
void frmMainSub::StartIngameChat() {}
