#include "chat/frmSettingsIngameChat.h"

#include "chat/ChatLaunch.h"
#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/NumberBox.h"
#include "core/WebServices.h"
#include "core/modFormControls.h"
#include "platform/App.h"
#include "platform/HttpFetch.h"
#include "platform/Prompt.h"
#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/replies/ServerState.h"
#include "server/frmMainSubTabs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using modFormControls::Named;
using modFormControls::NamedLabel;

namespace {

const char* const kName = "frmSettingsIngameChat";

const ChatSettingsDialog::Shape kShape{.objectName = kName,
                                       .caption = "Ingame Chat settings",
                                       .enableName = "ckIngameChat",
                                       .enableCaption = "Enable Ingame Chat.",
                                       .keys = ChatSettings::ChatKeys()};

} // namespace

frmSettingsIngameChat::frmSettingsIngameChat(const ServerWindow& window, QWidget* parent)
    : ChatSettingsDialog(kShape, window, parent) {
    ckIngameChat = enableBox;
    auto* grid = new QGridLayout;
    txtIngameChatIP = Named(new QLineEdit, "txtIngameChatIP");
    txtIngameChatPort = Named(new QLineEdit, "txtIngameChatPort");
    txtIngameChatPort->setMaximumWidth(90);
    ckIngameChatRetrieveIP =
        Named(new QCheckBox(QStringLiteral("Automatically retrieve IP.")), "ckIngameChatRetrieveIP");
    cbIngameChatRetrieveIP = Named(new QComboBox, "cbIngameChatRetrieveIP");
    cmdIngameChatRetrieveIP =
        Named(new QPushButton(QStringLiteral("Retrieve your IP")), "cmdIngameChatRetrieveIP");
    cmdIngameChatRetrieveIP->setAutoDefault(false);
    grid->addWidget(NamedLabel("lblIngameChatIP", "IP:"), 0, 0);
    grid->addWidget(txtIngameChatIP, 0, 1);
    grid->addWidget(NamedLabel("lblIngameChatPort", "Port:"), 0, 2);
    grid->addWidget(txtIngameChatPort, 0, 3);
    grid->addWidget(ckIngameChatRetrieveIP, 1, 0, 1, 4);
    grid->addWidget(cbIngameChatRetrieveIP, 2, 0, 1, 2);
    grid->addWidget(cmdIngameChatRetrieveIP, 2, 2, 1, 2);
    grid->setColumnStretch(1, 1);
    generalTop->addLayout(grid);

    lockedFirst = {txtIngameChatIP, txtIngameChatPort, cmdIngameChatRetrieveIP, cbIngameChatRetrieveIP,
                   ckIngameChatRetrieveIP};
    for (QWidget* field : std::initializer_list<QWidget*>{txtIngameChatIP, txtIngameChatPort})
        FilterNumberKeys(field);
    // chatlet binds the port and PunkBuster gets it in the UCON login.
    NumberBox::LimitToPort(txtIngameChatPort);
    for (QLineEdit* field : {txtIngameChatIP, txtIngameChatPort})
        connect(field, &QLineEdit::textChanged, this, [this, field] { resetFieldColour(field); });
    connect(ckIngameChatRetrieveIP, &QCheckBox::clicked, this, &frmSettingsIngameChat::autoRetrieveRule);
    // The lock has the last word on the address part, as it always had.
    connect(ckIngameChatRetrieveIP, &QCheckBox::clicked, this, &frmSettingsIngameChat::UpdateControlStates);
    connect(ckIngameChatRetrieveIP, &QCheckBox::clicked, ckIngameChatRetrieveIP,
            [box = ckIngameChatRetrieveIP] { box->setTristate(false); });
    connect(cmdIngameChatRetrieveIP, &QPushButton::clicked, this,
            &frmSettingsIngameChat::cmdIngameChatRetrieveIP_Click);

    Form_Load();
}

frmSettingsIngameChat* frmSettingsIngameChat::Instance() {
    return qobject_cast<frmSettingsIngameChat*>(DialogRegistry::Find(QLatin1String(kName)));
}

void frmSettingsIngameChat::ChatRunningChanged(const QObject* chatPage) {
    if (!chatPage) return;
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* dialog = qobject_cast<frmSettingsIngameChat*>(widget);
        const ServerWindow window = dialog ? dialog->Window() : ServerWindow();
        if (window && window.Context()->Features().chat == chatPage) dialog->UpdateControlStates();
    }
}

void frmSettingsIngameChat::Register() {
    DialogRegistry::RegisterFactory(QLatin1String(kName), [](QWidget* parent) -> QDialog* {
        return new frmSettingsIngameChat(ServerWindows::Active(), parent);
    });
}

frmSettingsIngameChat* frmSettingsIngameChat::Open(const ServerWindow& window, Mark mark) {
    if (!window) return nullptr;
    frmSettingsIngameChat* dialog = Instance();
    if (dialog && dialog->Window() != window) {
        dialog->close();
        dialog = nullptr;
    }
    if (!dialog) {
        dialog = new frmSettingsIngameChat(window, window.Widget()->window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        DialogRegistry::Track(dialog);
    } else {
        dialog->Form_Load();
    }
    const bool address = mark == Mark::MissingAddress || mark == Mark::MissingAddressAndPort;
    const bool port =
        mark == Mark::MissingPort || mark == Mark::MissingAddressAndPort || mark == Mark::PortInUse;
    for (QLineEdit* field :
         {address ? dialog->txtIngameChatIP : nullptr, port ? dialog->txtIngameChatPort : nullptr}) {
        if (!field) continue;
        QPalette red = field->palette();
        red.setColor(QPalette::Base, QColor(255, 0, 0));
        field->setPalette(red);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

void frmSettingsIngameChat::LoadOwnParts() {
    resetFieldColour(txtIngameChatIP);
    resetFieldColour(txtIngameChatPort);
    cbIngameChatRetrieveIP->clear();
    cbIngameChatRetrieveIP->addItems(ChatSettings::LookupItems());
    cbIngameChatRetrieveIP->setCurrentIndex(-1);
}

void frmSettingsIngameChat::DenyChatRight() {
    for (QWidget* w : std::initializer_list<QWidget*>{txtIngameChatIP, txtIngameChatPort,
                                                      cmdIngameChatRetrieveIP, cbIngameChatRetrieveIP})
        w->setEnabled(false);
}

void frmSettingsIngameChat::ApplyToWindow(const ServerWindow& window) {
    if (!window || window.Connection()->Game() == Games::kNotConnected) return;
    if (ckIngameChat->checkState() == Qt::Checked && window.Connection()->AntiCheat() == AntiCheatState::On) {
        window.Context()->Features().chat->IngameChatCheck();
        if (window) window.Context()->Features().chat->LoadICSettings();
    } else if (ckIngameChat->checkState() == Qt::Unchecked) {
        window.Context()->Features().chat->CHATLETShutDown();
    }
}

std::optional<QString> frmSettingsIngameChat::OwnRefusal() {
    // A port box the admin cannot change (no chat right, the chat runs)
    // keeps what it holds.
    if (!txtIngameChatPort->isEnabled() || NumberBox::InRange(txtIngameChatPort)) return std::nullopt;
    tsIngameChat->setCurrentIndex(0);
    txtIngameChatPort->setFocus(Qt::OtherFocusReason);
    txtIngameChatPort->selectAll();
    return NumberBox::PortRefusal(QStringLiteral("chat"));
}

bool frmSettingsIngameChat::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == txtIngameChatIP) resetFieldColour(txtIngameChatIP);
        if (watched == txtIngameChatPort) resetFieldColour(txtIngameChatPort);
    }
    return ChatSettingsDialog::eventFilter(watched, event);
}

void frmSettingsIngameChat::UpdateControlStates() {
    ChatSettingsDialog::UpdateControlStates();
    if (looking_) cmdIngameChatRetrieveIP->setEnabled(false);
}

void frmSettingsIngameChat::resetFieldColour(QLineEdit* field) {
    // Takes away the red the chat launch paints on a missing address or a
    // chat port in use.
    field->setPalette(QPalette());
}

void frmSettingsIngameChat::autoRetrieveRule() {
    const bool automatic = ckIngameChatRetrieveIP->checkState() == Qt::Checked;
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtIngameChatIP, cmdIngameChatRetrieveIP, cbIngameChatRetrieveIP})
        w->setEnabled(!automatic);
}

void frmSettingsIngameChat::fetchOwnIP(const QUrl& page, int attempt) {
    if (attempt >= ChatSettings::LookupTries) return lookedUp(std::nullopt);
    HttpFetch::GetLater(page, ChatSettings::LookupTimeoutMs, this,
                        [this, page, attempt](const HttpFetch::Result& answer) {
                            if (!answer.ok) return lookedUp(std::nullopt);
                            if (answer.body.trimmed().isEmpty()) return fetchOwnIP(page, attempt + 1);
                            // Only an address: the text reaches a PunkBuster command at launch.
                            lookedUp(ChatLaunch::OwnIPFromAnswer(answer.body));
                        });
}

void frmSettingsIngameChat::lookedUp(const std::optional<QString>& address) {
    looking_ = false;
    cmdIngameChatRetrieveIP->setEnabled(true);
    UpdateControlStates();
    ownIPFetched(address);
}

void frmSettingsIngameChat::cmdIngameChatRetrieveIP_Click() {
    if (looking_) return;
    const ChatSettings::Lookup choice = ChatSettings::LookupOf(cbIngameChatRetrieveIP->currentText());
    const QString title = QLatin1String(App::ProductName);
    Prompt::OwnerScope owner(this);
    if (choice == ChatSettings::Lookup::None) {
        Prompt::MsgBox(LanguageText("RetrievingChoose", "Choose a website to retrieve your IP address from."),
                       Prompt::Buttons::Ok, Prompt::Icon::Information, title);
        return;
    }
    if (choice == ChatSettings::Lookup::LocalAddress) {
        ownIPFetched(ChatSettings::LocalAddress());
        return;
    }
    looking_ = true;
    cmdIngameChatRetrieveIP->setEnabled(false);
    const QUrl page = choice == ChatSettings::Lookup::EchoService
                          ? WebServices::Url(QStringLiteral("remoteip.php"))
                          : QUrl(QStringLiteral("http://%1/").arg(ChatSettings::PublicLookupHost()));
    fetchOwnIP(page, 0);
}

void frmSettingsIngameChat::ownIPFetched(const std::optional<QString>& address) {
    if (address) {
        txtIngameChatIP->setText(*address);
        return;
    }
    const QString error = LanguageText(
        "RetrievingError", "Could not retrieve the IP address from the website. Try another host please.");
    Prompt::OwnerScope owner(this);
    Prompt::MsgBox(error, Prompt::Buttons::Ok, Prompt::Icon::Critical, QLatin1String(App::ProductName));
}
