/*
 * Builds the logger tab and shows the state of the chat log on it. The constructor creates the
 * controls and sets the countdown timer's interval without starting it. The state label stays
 * empty until ShowChatState is called for the first time.
 */
#include "server/LoggerPage.h"

#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "server/frmMainSub.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

LoggerPage::LoggerPage(frmMainSub* window) : window_(window) {
    using modFormControls::Named;
    // The object name differs from the class name, so a lookup by name must use this one.
    setObjectName(QStringLiteral("tcpStatusLogger"));
    // The layout is installed on the page, so each control added to it becomes a child of the page
    // and is deleted with it.
    auto* v = new QVBoxLayout(this);
    pbPlayerLoggerEnable = Named(new QProgressBar, "pbPlayerLoggerEnable");
    ckPlayerLoggerLogPB = Named(new QCheckBox(QStringLiteral("Log Punkbuster list")), "ckPlayerLoggerLogPB");
    ckPlayerLoggerLogIngameChat =
        Named(new QCheckBox(QStringLiteral("Log Ingame Chat")), "ckPlayerLoggerLogIngameChat");
    v->addWidget(ckPlayerLoggerLogPB);
    v->addWidget(ckPlayerLoggerLogIngameChat);
    lblPlayerLoggerLogIngameChatState = modFormControls::NamedLabel("lblPlayerLoggerLogIngameChatState", "");
    // Plain text keeps Qt from reading markup into a translated text.
    lblPlayerLoggerLogIngameChatState->setTextFormat(Qt::PlainText);
    v->addWidget(pbPlayerLoggerEnable);
    v->addWidget(lblPlayerLoggerLogIngameChatState);
    // The stretch takes the spare height, which keeps the controls together at the top.
    v->addStretch(1);
    tmrPlayerLoggerEnable.setInterval(1000);
}

// Text and colour are both set on each call, so no part of the former state remains.
void LoggerPage::ShowChatState(bool active) {
    lblPlayerLoggerLogIngameChatState->setText(
        active ? modMultiLanguage::Text("General", "Enabled", "Ingame Chat is active")
               : modMultiLanguage::Text("General", "Disabled", "Ingame Chat is inactive"));
    lblPlayerLoggerLogIngameChatState->setStyleSheet(active ? QStringLiteral("color: rgb(0, 192, 0);")
                                                            : QStringLiteral("color: rgb(192, 0, 0);"));
}
