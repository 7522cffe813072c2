#include "chat/frmSettingsIngameChat.h"

#include "core/Preferences.h"
#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "server/frmMainSub.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QPointer<frmSettingsIngameChat>& instance() {
    static QPointer<frmSettingsIngameChat> dialog;
    return dialog;
}

// A stored 0 or 1 unticks or ticks the box; anything else leaves it.
void setCheck(QCheckBox* box, const Preferences::Key& key, const QString& folder) {
    const auto value = Preferences::Number(key, folder);
    if (value && (*value == 0 || *value == 1)) box->setChecked(*value == 1);
}

QString boxState(const QCheckBox* box) {
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

frmSettingsIngameChat* frmSettingsIngameChat::Instance() {
    return instance();
}

frmSettingsIngameChat* frmSettingsIngameChat::Open(frmMainSub* window, Mark mark) {
    if (!window) return nullptr;
    frmSettingsIngameChat* dialog = instance();
    if (dialog && dialog->window_ != window) {
        dialog->close();
        dialog = nullptr;
    }
    if (!dialog) {
        dialog = new frmSettingsIngameChat(window);
        instance() = dialog;
    }
    dialog->Form_Load();
    if (mark == Mark::MissingAddress) {
        QPalette red = dialog->txtIngameChatIP->palette();
        red.setColor(QPalette::Base, QColor(255, 0, 0));
        dialog->txtIngameChatIP->setPalette(red);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

frmSettingsIngameChat::frmSettingsIngameChat(frmMainSub* window)
    : QDialog(window->window()), window_(window) {
    using modFormControls::Named;
    setObjectName(QStringLiteral("frmSettingsIngameChat"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ingame Chat settings"));

    auto* v = new QVBoxLayout(this);
    ckIngameChat = Named(new QCheckBox(QStringLiteral("Enable Ingame Chat.")), "ckIngameChat");
    v->addWidget(ckIngameChat);
    tsIngameChat = Named(new QTabWidget, "tsIngameChat");
    auto* general = new QWidget;
    auto* form = new QFormLayout(general);
    txtIngameChatIP = Named(new QLineEdit, "txtIngameChatIP");
    txtIngameChatPort = Named(new QLineEdit, "txtIngameChatPort");
    ckIngameChatRetrieveIP =
        Named(new QCheckBox(QStringLiteral("Automatically retrieve IP.")), "ckIngameChatRetrieveIP");
    form->addRow(modFormControls::NamedLabel("lblIngameChatIP", "IP:"), txtIngameChatIP);
    form->addRow(modFormControls::NamedLabel("lblIngameChatPort", "Port:"), txtIngameChatPort);
    form->addRow(ckIngameChatRetrieveIP);
    tsIngameChat->addTab(general, QStringLiteral("General"));
    v->addWidget(tsIngameChat, 1);

    auto* buttons = new QHBoxLayout;
    cmdOK = Named(new QPushButton(QStringLiteral("OK")), "cmdOK");
    cmdCancel = Named(new QPushButton(QStringLiteral("Cancel")), "cmdCancel");
    cmdApply = Named(new QPushButton(QStringLiteral("Apply")), "cmdApply");
    buttons->addStretch(1);
    for (QPushButton* b : {cmdOK, cmdCancel, cmdApply})
        buttons->addWidget(b);
    v->addLayout(buttons);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmSettingsIngameChat::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdApply, &QPushButton::clicked, this, &frmSettingsIngameChat::cmdApply_Click);
    resize(420, 220);
}

void frmSettingsIngameChat::Form_Load() {
    modMultiLanguage::ApplyLanguage(this);
    if (modMultiLanguage::LanguageActive())
        tsIngameChat->setTabText(0, modMultiLanguage::Text(objectName(), QStringLiteral("TabGeneral"), {}));
    txtIngameChatIP->setPalette(QPalette());
    profileFolder_ = window_ ? window_->ProfileFolder() : QString();
    if (window_ && window_->ckACEnabled == 1 && window_->ckAC_IC != 1) {
        ckIngameChat->setChecked(false);
        for (QWidget* w : std::initializer_list<QWidget*>{ckIngameChat, tsIngameChat})
            w->setEnabled(false);
    }
    setCheck(ckIngameChatRetrieveIP, Preferences::AutoRetrieveIP, QString());
    if (!profileFolder_.isEmpty()) {
        setCheck(ckIngameChat, Preferences::IngameChatEnabled, profileFolder_);
        txtIngameChatPort->setText(Preferences::Text(Preferences::IngameChatPort, profileFolder_));
        txtIngameChatIP->setText(Preferences::Text(Preferences::IngameChatIP, profileFolder_));
    }
    if (txtIngameChatPort->text().isEmpty()) txtIngameChatPort->setText(QStringLiteral("28880"));
}

void frmSettingsIngameChat::cmdApply_Click() {
    Preferences::Write(Preferences::AutoRetrieveIP, boxState(ckIngameChatRetrieveIP));
    if (!profileFolder_.isEmpty()) {
        Preferences::Write(Preferences::IngameChatEnabled, boxState(ckIngameChat), profileFolder_);
        Preferences::Write(Preferences::IngameChatPort, txtIngameChatPort->text(), profileFolder_);
        Preferences::Write(Preferences::IngameChatIP, txtIngameChatIP->text(), profileFolder_);
    }
    // The settings belong to the window the dialog was opened for; when it
    // is gone they are stored and nothing else happens.
    QPointer<frmMainSub> window = window_;
    if (!window) return;
    if (window->Tag != QLatin1String("noco")) {
        if (ckIngameChat->isChecked() && window->imgSO_AntiCheatTag == QLatin1String("1")) {
            window->IngameChatCheck();
            if (window) window->LoadICSettings();
        } else if (!ckIngameChat->isChecked()) {
            window->CHATLETShutDown();
        }
    }
    if (window) window->Form_Resize();
}

void frmSettingsIngameChat::cmdOK_Click() {
    QPointer<frmSettingsIngameChat> self(this);
    cmdApply_Click();
    if (self) close();
}
