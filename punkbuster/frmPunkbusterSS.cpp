/*
 * Shows the lower and upper bound of a server's screenshot interval and sends them back as edited.
 * The constructor pairs each text box with an up-down, then starts a reading whose replies reach
 * showRead() by index, which moves the progress bar and fills the matching box. Set ends any
 * reading still under way and sends both bounds, the lower first. The text boxes hold what is
 * sent; the up-downs only step them and can differ from them when the text is outside their range.
 */
#include "punkbuster/frmPunkbusterSS.h"

#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "punkbuster/PunkBusterCommand.h"
#include "punkbuster/PunkBusterDialogs.h"
#include "punkbuster/PunkBusterReading.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/players/PunkBusterCommands.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <tuple>

namespace {

// A text box with an up-down beside it: the arrows step the box's number
// within the range; a value from the server shows as it came.
QSpinBox* attachUpDown(QLineEdit* box, const char* name, int low, int high, int start) {
    // Has no parent yet; the layout the constructor puts it in hands it to the dialog.
    auto* ud = modFormControls::Named(new QSpinBox, name);
    ud->setRange(low, high);
    ud->setValue(start);
    ud->setFixedWidth(18);
    // Together with the narrow width this hides the up-down's own number, leaving just its arrows
    // beside the box.
    ud->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; }"));
    // Needed because setValue() above ran before the connection below existed, so it did not reach
    // the box.
    box->setText(QString::number(start));
    QObject::connect(ud, &QSpinBox::valueChanged, box, [box](int v) { box->setText(QString::number(v)); });
    // textEdited fires for typing but not for setText(), so a step of the arrows does not come
    // back through here.
    QObject::connect(box, &QLineEdit::textEdited, ud, [ud](const QString& text) {
        bool ok = false;
        const int v = text.toInt(&ok);
        // With a range of 30 to 300, typing 45 moves the up-down to 45, but the 4 typed on the way
        // there leaves it where it was. Text that is no number leaves it alone too.
        if (ok && v >= ud->minimum() && v <= ud->maximum()) {
            // Unblocked, the new value would be written back into the box while the user types:
            // "045" would turn into "45" and the cursor would jump to the end.
            const QSignalBlocker quiet(ud);
            ud->setValue(v);
        }
    });
    return ud;
}

// Shows the setting's value read from the server in the box (and on its
// up-down when the up-down can take it); a reply without a value leaves the
// box as it is.
void showValue(QLineEdit* box, QSpinBox* ud, const RconReply& reply, QStringView setting) {
    const auto value = Rcon::SettingNumber(reply.datagrams, setting);
    if (!value) return;
    // An upper bound of 2000 does not fit 300 to 1500, so the box shows 2000 while the up-down
    // stays at 1200, and the next step up puts 1201 in the box.
    if (*value >= ud->minimum() && *value <= ud->maximum()) {
        const QSignalBlocker quiet(ud);
        ud->setValue(int(*value));
    }
    box->setText(QString::number(*value));
}

} // namespace

frmPunkbusterSS::frmPunkbusterSS(QWidget* parent) : QDialog(parent) {
    using modFormControls::Named;
    setObjectName(QStringLiteral("frmPunkbusterSS"));
    setWindowTitle(QStringLiteral("Automatic screenshots"));
    lblPBAutoSSFrom = modFormControls::NamedLabel("lblPBAutoSSFrom",
                                                  "Minimum amount of seconds (default is 60) PB will wait "
                                                  "before requesting a screenshot after the previous "
                                                  "request from each player.");
    lblPBAutoSSTo = modFormControls::NamedLabel(
        "lblPBAutoSSTo",
        "Maximum amount of seconds (default is 1200 = 20 minutes) PB will wait before requesting "
        "a screenshot after the previous request from each player");
    for (QLabel* l : {lblPBAutoSSFrom, lblPBAutoSSTo})
        l->setWordWrap(true);
    txtPBAutoSSFrom = Named(new QLineEdit, "txtPBAutoSSFrom");
    txtPBAutoSSTo = Named(new QLineEdit, "txtPBAutoSSTo");
    udPBAutoSSFrom = attachUpDown(txtPBAutoSSFrom, "udPBAutoSSFrom", 30, 300, 60);
    udPBAutoSSTo = attachUpDown(txtPBAutoSSTo, "udPBAutoSSTo", 300, 1500, 1200);
    pbGetServerInfo = Named(new QProgressBar, "pbGetServerInfo");
    // One step for each of the two questions: showRead() sets 1 after the first reply and 2 after
    // the second.
    pbGetServerInfo->setRange(0, 2);
    pbGetServerInfo->setValue(0);
    pbGetServerInfo->setTextVisible(false);
    cmdSet = PunkBusterDialogs::Button("cmdSet", "Set");
    cmdCancel = PunkBusterDialogs::Button("cmdCancel", "Cancel");

    auto* grid = new QGridLayout(this);
    int row = 0;
    // Each tuple fills one grid row; afterwards row is 2, which is where the buttons go.
    for (auto [label, box, ud] : {std::tuple{lblPBAutoSSFrom, txtPBAutoSSFrom, udPBAutoSSFrom},
                                  std::tuple{lblPBAutoSSTo, txtPBAutoSSTo, udPBAutoSSTo}}) {
        grid->addWidget(label, row, 0);
        auto* pair = new QHBoxLayout;
        pair->setSpacing(0);
        pair->addWidget(box);
        pair->addWidget(ud);
        grid->addLayout(pair, row++, 1);
    }
    grid->setColumnStretch(0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pbGetServerInfo, 1);
    buttons->addWidget(cmdSet);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, row, 0, 1, 2);
    setMinimumWidth(480);

    connect(cmdSet, &QPushButton::clicked, this, &frmPunkbusterSS::cmdSet_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    modMultiLanguage::ApplyLanguage(this);

    // Taken once here and kept, so Set goes to the window the values were read from even if
    // another one has come to the front.
    window_ = ServerWindows::Active();
    ServerConnection* connection = window_.Connection();
    // Without a connection the dialog still opens, with the starting values 60 and 1200 and the
    // bar at 0.
    if (!connection) return;
    // Each value is read half a second after its question left.
    (new PunkBusterReading(
         *connection, this,
         {.questions = {QStringLiteral("PB_SV_AutoSsFrom"), QStringLiteral("PB_SV_AutoSsTo")},
          .readAfter = 0.5,
          .query = true,
          .read = [this](int index, const RconReply& reply) { showRead(index, reply); }}))
        ->Start();
}

void frmPunkbusterSS::showRead(int index, const RconReply& reply) {
    // The bar moves on even when the reply holds no value and the box stays as it is.
    pbGetServerInfo->setValue(index + 1);
    if (index == 0)
        showValue(txtPBAutoSSFrom, udPBAutoSSFrom, reply, u"PB_SV_AutoSsFrom");
    else
        showValue(txtPBAutoSSTo, udPBAutoSSTo, reply, u"PB_SV_AutoSsTo");
}

void frmPunkbusterSS::cmdSet_Click() {
    // What is still being read is read no more.
    RconAction::CancelAllOf(this);
    // Looked up again rather than kept from the constructor, since the connection may have gone
    // while the dialog was open.
    ServerConnection* connection = window_.Connection();
    if (!connection) {
        accept();
        return;
    }
    // The upper bound half a second after the lower; then the dialog closes.
    auto* action = new PunkBusterCommand(
        *connection, this,
        {.command = "PB_SV_AutoSsFrom " + PunkBusterCommands::Quoted(txtPBAutoSSFrom->text()),
         .delay = 0.5,
         .then = "PB_SV_AutoSsTo " + PunkBusterCommands::Quoted(txtPBAutoSSTo->text())});
    // The dialog closes once the action has ended, unless it was closed
    // otherwise meanwhile.
    connect(action, &RconAction::ended, this, [this] {
        // A dialog cancelled during the half second is already hidden; accepting it again would
        // run done() twice.
        if (isVisible()) accept();
    });
    action->Start();
}

// QDialog routes both accept() and reject() through here, so Set, Cancel and Escape share the same
// ending.
void frmPunkbusterSS::done(int result) {
    PunkBusterDialogs::CloseAndEnd(this, result);
}
