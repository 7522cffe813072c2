/*
 * Builds the dialog's widgets, fills them from a stored profile and writes them back on request;
 * in between, the widgets themselves hold the values. The constructor ends with Form_Load, which
 * also fixes the profile folder that later saves go to. The connection test uses what is typed,
 * stored or not: cmdFTPTestConnection_Click starts it and inetFTP_StateChanged receives the
 * outcome, which switches the two folder buttons. Those open the picker with a kind string, and
 * TakeFolder puts a folder into the label of that kind. Here only cmdApply_Click writes to the
 * profile, and OK is Apply followed by closing.
 */
#include "punkbuster/frmSettingsFTP.h"

#include "core/DialogRegistry.h"
#include "core/NumberBox.h"
#include "core/modFormControls.h"
#include "core/modGeneral.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/FtpConnection.h"
#include "platform/Prompt.h"
#include "punkbuster/FtpTools.h"
#include "punkbuster/frmFTPLogDir.h"
#include "server/ServerWindows.h"
#include "server/WindowContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using modFormControls::Named;
using modFormControls::NamedLabel;

namespace {

// Becomes null by itself when the window is deleted, so Open makes a new one after a close and
// instance never returns a dangling pointer.
QPointer<frmSettingsFTP> g_settings;

// A folder label: set by the picker only, never typed into.
QLabel* folderLabel(const char* name) {
    QLabel* label = NamedLabel(name, "");
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setMinimumWidth(220);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// The order matters: the widgets exist before the signals are connected, and Form_Load comes last
// because its setText calls fire textChanged, which runs UpdateTestButton on both fields and the
// button.
frmSettingsFTP::frmSettingsFTP(QWidget* parent) : FtpLoginDialog(parent), inetFTP(new FtpConnection(this)) {
    setObjectName(QStringLiteral("frmSettingsFTP"));
    setWindowTitle(QStringLiteral("FTP settings"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    lblFTPExplain = NamedLabel(
        "lblFTPExplain", "First enter your FTP settings (default port = 21). Next click the Test Server "
                         "button to check if the server is online. If the server is online then you can "
                         "set up the File Directory.");
    lblFTPExplain->setWordWrap(true);
    lblFTPIP = NamedLabel("lblFTPIP", "Server:");
    txtFTPIP = Named(new QLineEdit, "txtFTPIP");
    lblFTPPort = NamedLabel("lblFTPPort", "Port:");
    txtFTPPort = Named(new QLineEdit, "txtFTPPort");
    txtFTPPort->setMaximumWidth(70);
    NumberBox::LimitToPort(txtFTPPort);
    lblFTPUsername = NamedLabel("lblFTPUsername", "Username:");
    txtFTPUsername = Named(new QLineEdit, "txtFTPUsername");
    lblFTPPassword = NamedLabel("lblFTPPassword", "Password:");
    txtFTPPassword = Named(new QLineEdit, "txtFTPPassword");
    txtFTPPassword->setEchoMode(QLineEdit::Password);
    cmdFTPTestConnection = Named(new QPushButton(QStringLiteral("Test Server")), "cmdFTPTestConnection");
    lblFTPStatus = NamedLabel("lblFTPStatus", "");
    lblFTPLogsDir = NamedLabel("lblFTPLogsDir", "'Main' Directory:");
    lblFTPLogsDirectory = folderLabel("lblFTPLogsDirectory");
    cmdFTPSetDir = Named(new QPushButton(QStringLiteral("Set")), "cmdFTPSetDir");
    lblFTPPBDir = NamedLabel("lblFTPPBDir", "'PB' Directory:");
    lblFTPPBDirectory = folderLabel("lblFTPPBDirectory");
    cmdFTPSetDirPB = Named(new QPushButton(QStringLiteral("Set")), "cmdFTPSetDirPB");
    ckAutoDownloadSS = Named(new QCheckBox(QStringLiteral("Automatically download Punkbuster screenshots")),
                             "ckAutoDownloadSS");
    cmdOK = Named(new QPushButton(QStringLiteral("OK")), "cmdOK");
    cmdCancel = Named(new QPushButton(QStringLiteral("Cancel")), "cmdCancel");
    cmdApply = Named(new QPushButton(QStringLiteral("Apply")), "cmdApply");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in one of the
    // text fields would then press one of them.
    for (QPushButton* b : {cmdFTPTestConnection, cmdFTPSetDir, cmdFTPSetDirPB, cmdOK, cmdCancel, cmdApply})
        b->setAutoDefault(false);

    auto* g = new QGridLayout(this);
    g->addWidget(lblFTPExplain, 0, 0, 1, 4);
    g->addWidget(lblFTPIP, 1, 0);
    g->addWidget(txtFTPIP, 1, 1);
    g->addWidget(lblFTPPort, 1, 2, Qt::AlignRight);
    g->addWidget(txtFTPPort, 1, 3);
    g->addWidget(lblFTPUsername, 2, 0);
    g->addWidget(txtFTPUsername, 2, 1);
    g->addWidget(lblFTPPassword, 3, 0);
    g->addWidget(txtFTPPassword, 3, 1);
    g->addWidget(cmdFTPTestConnection, 4, 0);
    g->addWidget(lblFTPStatus, 4, 1, 1, 3);
    g->addWidget(lblFTPLogsDir, 5, 0);
    g->addWidget(lblFTPLogsDirectory, 5, 1, 1, 2);
    g->addWidget(cmdFTPSetDir, 5, 3);
    g->addWidget(lblFTPPBDir, 6, 0);
    g->addWidget(lblFTPPBDirectory, 6, 1, 1, 2);
    g->addWidget(cmdFTPSetDirPB, 6, 3);
    g->addWidget(ckAutoDownloadSS, 7, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdApply);
    g->addLayout(buttons, 8, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setRowMinimumHeight(4, 28);

    connect(txtFTPIP, &QLineEdit::textChanged, this, &frmSettingsFTP::UpdateTestButton);
    connect(txtFTPPort, &QLineEdit::textChanged, this, &frmSettingsFTP::UpdateTestButton);
    connect(cmdFTPTestConnection, &QPushButton::clicked, this, &frmSettingsFTP::cmdFTPTestConnection_Click);
    connect(inetFTP, &FtpConnection::StateChanged, this, &frmSettingsFTP::inetFTP_StateChanged);
    connect(cmdApply, &QPushButton::clicked, this, &frmSettingsFTP::cmdApply_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSettingsFTP::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSettingsFTP::cmdCancel_Click);
    connect(cmdFTPSetDir, &QPushButton::clicked, this, &frmSettingsFTP::cmdFTPSetDir_Click);
    connect(cmdFTPSetDirPB, &QPushButton::clicked, this, &frmSettingsFTP::cmdFTPSetDirPB_Click);

    Form_Load();
}

frmSettingsFTP::~frmSettingsFTP() = default;

frmSettingsFTP* frmSettingsFTP::instance() {
    return g_settings;
}

frmSettingsFTP* frmSettingsFTP::Open(QWidget* parent) {
    if (!g_settings) {
        g_settings = new frmSettingsFTP(parent);
        DialogRegistry::Track(g_settings);
    }
    frmSettingsFTP* w = g_settings;
    // show() does nothing for a window that is already visible, so raising and activating are what
    // bring it to the front on a repeated call.
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void frmSettingsFTP::Form_Load() {
    modMultiLanguage::ApplyLanguage(this);
    const WindowContext* active = ServerWindows::Active().Context();
    // Without an active server window the folder stays empty: the fields are not filled, and Apply
    // later succeeds without storing anything.
    profileFolder_ = active ? active->ProfileFolder() : QString();
    if (!profileFolder_.isEmpty()) {
        const FtpTools::Access access = FtpTools::Read(profileFolder_);
        txtFTPIP->setText(access.ip);
        // A profile without a port shows 21, and since saving reads the field, the next Apply
        // stores that 21; a stored 2121 is shown as it is.
        txtFTPPort->setText(access.port.isEmpty() ? QStringLiteral("21") : access.port);
        txtFTPUsername->setText(access.username);
        txtFTPPassword->setText(access.password);
        lblFTPLogsDirectory->setText(access.logsDirectory);
        lblFTPPBDirectory->setText(access.pbLogsDirectory);
        ckAutoDownloadSS->setChecked(FtpTools::AutoDownloadSS(profileFolder_));
    }
    // A folder button starts enabled only when its folder is already known. With a 'Main' folder
    // stored and no 'PB' folder, the first is on and the second waits for a successful test.
    cmdFTPSetDir->setEnabled(!lblFTPLogsDirectory->text().isEmpty());
    cmdFTPSetDirPB->setEnabled(!lblFTPPBDirectory->text().isEmpty());
    // With no profile loaded textChanged does not fire, and without this call the button would
    // keep its initial enabled state.
    UpdateTestButton();
}

void frmSettingsFTP::UpdateTestButton() {
    cmdFTPTestConnection->setEnabled(!txtFTPIP->text().isEmpty() && NumberBox::InRange(txtFTPPort));
}

void frmSettingsFTP::cmdFTPTestConnection_Click() {
    inetFTP->Cancel();
    // A port that is no port ends the test here, as any failing step does.
    const std::optional<quint16> port = modGeneral::PortNumber(txtFTPPort->text());
    if (!port) return;
    inetFTP->RemoteHost = txtFTPIP->text();
    inetFTP->RemotePort = *port;
    inetFTP->RequestTimeout = 5;
    inetFTP->UserName = txtFTPUsername->text();
    inetFTP->Password = txtFTPPassword->text();
    // The outcome is handled in inetFTP_StateChanged, which ends the request as soon as the
    // connection stands.
    inetFTP->Execute(QStringLiteral("DIR"));
}

void frmSettingsFTP::showStatus(const QString& section, const QString& key, const QString& english,
                                const QColor& colour) {
    lblFTPStatus->setText(modMultiLanguage::Text(section, key, english));
    QPalette palette = lblFTPStatus->palette();
    palette.setColor(QPalette::WindowText, colour);
    lblFTPStatus->setPalette(palette);
}

void frmSettingsFTP::inetFTP_StateChanged(int state) {
    // Taken from the application palette at every change, so progress text also replaces the green
    // or red left by the previous test.
    const QColor buttonText = QApplication::palette().color(QPalette::ButtonText);
    const QString own = QStringLiteral("frmSettingsFTP");
    switch (state) {
    case FtpConnection::icResolvingHost:
        showStatus(own, QStringLiteral("ResolvingHost"), QStringLiteral("Finding IP Address"), buttonText);
        break;
    case FtpConnection::icHostResolved:
        showStatus(own, QStringLiteral("HostResolved"), QStringLiteral("IP Address found"), buttonText);
        break;
    case FtpConnection::icConnecting:
        showStatus(own, QStringLiteral("Connecting"), QStringLiteral("Connecting"), buttonText);
        break;
    case FtpConnection::icConnected:
        showStatus(QStringLiteral("General"), QStringLiteral("OnlineCap"), QStringLiteral("ONLINE"),
                   QColor(0, 192, 0));
        // The login is the proof; the listing is not needed.
        inetFTP->Cancel();
        cmdFTPTestConnection->setEnabled(true);
        cmdFTPSetDir->setEnabled(true);
        cmdFTPSetDirPB->setEnabled(true);
        break;
    case FtpConnection::icError: {
        showStatus(QStringLiteral("General"), QStringLiteral("OfflineCap"), QStringLiteral("OFFLINE"),
                   QColor(192, 0, 0));
        // Read before the Cancel below ends the request. An empty message means no box: the red
        // status is then the only sign of the failure.
        const QString message = FtpTools::FailureMessage(inetFTP->ResponseCode(), inetFTP->ResponseInfo());
        if (!message.isEmpty()) {
            // The window can be closed, and so deleted, while the box is up; the guard is then
            // null and the handler must return without touching a member.
            QPointer<frmSettingsFTP> self(this);
            Prompt::OwnerScope owner(this);
            Prompt::MsgBox(message, Prompt::Buttons::Ok, Prompt::Icon::Critical, App::ProductName);
            if (!self) return;
        }
        inetFTP->Cancel();
        cmdFTPTestConnection->setEnabled(true);
        // The labels keep their folders, so Apply after a failed test still stores the ones loaded
        // or picked before.
        cmdFTPSetDir->setEnabled(false);
        cmdFTPSetDirPB->setEnabled(false);
        break;
    }
    default:
        break;
    }
}

bool frmSettingsFTP::cmdApply_Click() {
    // Nothing to store counts as success, so that OK can still close the window.
    if (profileFolder_.isEmpty()) return true;
    // A port the downloads could not use is not stored.
    if (!NumberBox::InRange(txtFTPPort)) {
        Prompt::OwnerScope owner(this);
        Prompt::MsgBox(NumberBox::PortRefusal(QStringLiteral("FTP")), Prompt::Buttons::Ok,
                       Prompt::Icon::Critical, App::ProductName);
        txtFTPPort->setFocus(Qt::OtherFocusReason);
        return false;
    }
    FtpTools::Write(profileFolder_, TypedAccess(), ckAutoDownloadSS->isChecked());
    return true;
}

// Reads the widgets, not the profile, so a caller gets unsaved edits too. The port is the raw
// text; cmdApply_Click checks its range before it stores the result.
FtpTools::Access frmSettingsFTP::TypedAccess() const {
    return {.ip = txtFTPIP->text(),
            .port = txtFTPPort->text(),
            .username = txtFTPUsername->text(),
            .password = txtFTPPassword->text(),
            .logsDirectory = lblFTPLogsDirectory->text(),
            .pbLogsDirectory = lblFTPPBDirectory->text()};
}

// The kind has to be one of the strings the two Set buttons pass to ShowPicker, in the same case;
// another value changes nothing. Only the label changes here, so the folder is stored with the
// next Apply.
void frmSettingsFTP::TakeFolder(const QString& kind, const QString& folder) {
    if (kind == QLatin1String("BAN"))
        lblFTPLogsDirectory->setText(folder);
    else if (kind == QLatin1String("PB"))
        lblFTPPBDirectory->setText(folder);
}

void frmSettingsFTP::cmdOK_Click() {
    // Apply may show a message box during which the window can go away, hence the guard. The order
    // of the test matters too: self is looked at after Apply has returned. A refused port leaves
    // the window open.
    QPointer<frmSettingsFTP> self(this);
    if (cmdApply_Click() && self) close();
}

void frmSettingsFTP::cmdCancel_Click() {
    // Drops what was changed since the last Apply; what an earlier Apply stored stays.
    close();
}

void frmSettingsFTP::cmdFTPSetDir_Click() {
    frmFTPLogDir::ShowPicker(this, QStringLiteral("BAN"));
}

void frmSettingsFTP::cmdFTPSetDirPB_Click() {
    frmFTPLogDir::ShowPicker(this, QStringLiteral("PB"));
}
