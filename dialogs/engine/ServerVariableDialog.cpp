#include "dialogs/engine/ServerVariableDialog.h"

#include "core/Games.h"
#include "core/Preferences.h"
#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "dialogs/engine/DialogTexts.h"
#include "dialogs/engine/StateLine.h"
#include "dialogs/engine/WindowSends.h"
#include "dialogs/engine/modSaveLoadForms.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "server/WindowContext.h"
#include "server/connection/AdminControlFilter.h"
#include "server/connection/RconRequest.h"
#include "server/connection/ServerConnection.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace ServerVariables;
using modFormControls::Named;

namespace {

// Sends a row's command for its control's value through the open window;
// false when the value sends nothing. told (if any) hears how it ended.
bool sendRow(const ServerWindow& w, const Setting& row, const ControlValue& value,
             const ChangeSender::Told& told) {
    using Delivery = ChangeSender::Delivery;
    ServerConnection* connection = w.Connection();
    const std::optional<Command> command = BuildCommand(row, value, connection->Game());
    if (!command) return false;
    auto outcome = [told](const RconReply& reply) {
        if (!told) return;
        if (reply.sent == RconSent::Refused)
            told(Delivery::Refused);
        else
            told(reply.sent == RconSent::Yes && reply.answered ? Delivery::Applied : Delivery::NotApplied);
    };
    if (command->route != Route::SendFunction) {
        connection->SendCommand(command->text, RconLane::Admin, outcome);
        return true;
    }
    AnnouncedChange* change = WindowSends::Function(w, command->text, command->announcement);
    if (!change) return false;
    // A window being taken down (it ends its actions as it goes) tells nothing.
    if (told)
        QObject::connect(change, &RconAction::ended, change,
                         [told, window = QPointer<QWidget>(w.Widget())](const RconAction::Result& result) {
                             if (!window) return;
                             told(result.ending == RconAction::Ending::Refused ? Delivery::Refused
                                  : result.ending == RconAction::Ending::Sent  ? Delivery::Applied
                                                                               : Delivery::NotApplied);
                         });
    change->Start();
    return true;
}

QLabel* newLabel(const QString& name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

ServerVariableDialog::ServerVariableDialog(const Descriptor& d, const ServerWindow& window, QWidget* parent)
    : QDialog(parent), descriptor(d), window_(window) {
    setObjectName(Latin(d.form));
    setWindowTitle(Latin(d.caption));
    buildFrame();
    controls_ = new SettingControls(d, tc1, this);
    order_ = controls_->Order();
    order_ << cmdGetServerInfo << cmdOK << cmdCancel << cmdApply;
    wireParts();
    // What may send follows the window as it connects and goes away.
    if (ServerConnection* connection = window.Connection())
        connect(connection, &ServerConnection::connectedChanged, this,
                &ServerVariableDialog::tmrCheckIfConnected_Timer);
    connect(cmdGetServerInfo, &QPushButton::clicked, this, &ServerVariableDialog::cmdGetServerInfo_Click);
    connect(cmdOK, &QPushButton::clicked, this, &ServerVariableDialog::cmdOK_Click);
    connect(cmdApply, &QPushButton::clicked, this, &ServerVariableDialog::cmdApply_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ServerVariableDialog::cmdCancel_Click);
    connect(mnuSave, &QAction::triggered, this, &ServerVariableDialog::mnuSave_Click);
    connect(mnuLoad, &QAction::triggered, this, &ServerVariableDialog::mnuLoad_Click);
}

ServerVariableDialog::~ServerVariableDialog() = default;

void ServerVariableDialog::wireParts() {
    connect(controls_, &SettingControls::changed, this, &ServerVariableDialog::userChanged);
    // A change is told before some controls take their new value (a key
    // press, a slider's move): Apply follows the value itself.
    connect(controls_, &SettingControls::valueChanged, this, &ServerVariableDialog::updateApply);
    connect(controls_, &SettingControls::presetPressed, this, &ServerVariableDialog::StartPreset);

    ChangeSender::Hooks send;
    send.connected = [this] { return connected(); };
    send.send = [this](const QString& key, const ChangeSender::Told& told) {
        // A key without a row sends nothing; without the window nothing
        // reaches the server.
        if (!FindSetting(descriptor, key)) return false;
        if (!window_) {
            told(ChangeSender::Delivery::NotApplied);
            return true;
        }
        return sendKey(key, told);
    };
    send.valueOf = [this](const QString& key) { return controls_->ValueText(key); };
    send.waits = [this](const QString& key) {
        const Setting* row = FindSetting(descriptor, key);
        return row && row->route == Route::SendFunction;
    };
    send.goesLast = [this](const QString& key) {
        const Setting* row = FindSetting(descriptor, key);
        return row && row->changesRconPassword;
    };
    send.sendable = [this](const QString& key) { return controls_->HoldsNumber(key); };
    sender_ = new ChangeSender(lstCommandExecuter, tmrSendToServer, std::move(send), this);
    connect(&tmrSendToServer, &QTimer::timeout, this, &ServerVariableDialog::tmrSendToServer_Timer);
    connect(sender_, &ChangeSender::held, this, &ServerVariableDialog::showHeld);
    connect(sender_, &ChangeSender::runStarted, this, [this] {
        rconPasswordSent_ = false;
        // No input until the run ends: a second Apply during an
        // announcement's wait would start a second run beside this one.
        showIdle(false);
    });
    connect(sender_, &ChangeSender::runEnded, this,
            [this](const ChangeSender::Result& r) { sendRunEnded(r.notApplied, r.lost); });

    ValueRetrieval::Hooks read;
    read.accepts = [this](const Retrieval& row, const QString& v) { return controls_->Accepts(row, v); };
    read.assign = [this](const Retrieval& row, const QString& v) { controls_->Assign(row, v); };
    read.offered = [this](const QString& control) { return controls_->Offered(Control(control)); };
    // Commands that went through a window that is gone get no answer.
    if (QWidget* w = window_.Widget()) connect(w, &QObject::destroyed, sender_, &ChangeSender::ServerGone);
    // The retrieval asks a step at a time through the connection and fails a
    // step once the connection is gone.
    retrieval_ =
        new ValueRetrieval(descriptor, window_.Connection(), tmrGetServerInfo, std::move(read), this);
    connect(&tmrGetServerInfo, &QTimer::timeout, this, &ServerVariableDialog::tmrGetServerInfo_Timer);
    connect(retrieval_, &ValueRetrieval::stepped, pbGetServerInfo, &QProgressBar::setValue);
    connect(retrieval_, &ValueRetrieval::finished, this, &ServerVariableDialog::retrievalEnded);

    WeaponPresetRunner::Hooks run;
    run.connected = [this] { return connected(); };
    run.send = [this](const QString& command, const std::function<void(bool)>& went) {
        ServerConnection* connection = window_.Connection();
        if (!connection) {
            went(false);
            return;
        }
        connection->SendCommand(command, RconLane::Admin,
                                [went](const RconReply& reply) { went(reply.sent == RconSent::Yes); });
    };
    run.admitted = [this](const QString& command) {
        const ServerConnection* connection = window_.Connection();
        return !connection || connection->Check(command, AdminControl::Sender::Command).verdict ==
                                  AdminControl::Verdict::Admit;
    };
    run.shown = [this](const QString& variable, const QString& value) {
        controls_->ShowVariable(variable, value);
    };
    presets_ = new WeaponPresetRunner(descriptor, std::move(run), this);
    connect(presets_, &WeaponPresetRunner::started, this, [this] {
        // What the last run or send said goes; where the values come from stays.
        showOrigin();
        enablePresetButtons(false);
        tmrCheckIfConnected_Timer();
    });
    connect(presets_, &WeaponPresetRunner::ended, this, [this] {
        enablePresetButtons(true);
        tmrCheckIfConnected_Timer();
    });
    connect(presets_, &WeaponPresetRunner::progress, this, [this](const QString& bar, int value) {
        if (auto* b = ControlAs<QProgressBar>(bar)) b->setValue(value);
    });
    connect(presets_, &WeaponPresetRunner::notConnected, this,
            [this](int left) { showState(DialogTexts::PresetNotSent(left)); });
}

// ---- The frame -----------------------------------------------------------------

void ServerVariableDialog::buildFrame() {
    auto* v = new QVBoxLayout(this);
    menuBar = Named(new QMenuBar(this), "menuBar");
    mnuSave = Named(menuBar->addAction(QStringLiteral("Save")), "mnuSave");
    mnuLoad = Named(menuBar->addAction(QStringLiteral("Load")), "mnuLoad");
    v->setMenuBar(menuBar);
    if (!descriptor.saveLoad) {
        menuBar->hide();
        mnuSave->setEnabled(false);
        mnuLoad->setEnabled(false);
    }

    lblWindowTitle = newLabel(QStringLiteral("lblWindowTitle"), Latin(descriptor.title));
    QFont big = lblWindowTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lblWindowTitle->setFont(big);
    v->addWidget(lblWindowTitle);

    tc1 = Named(new QTabWidget, descriptor.tabControl);
    v->addWidget(tc1, 1);

    lblDialogState = newLabel(QStringLiteral("lblDialogState"), QString());
    // The line tells what happened; a language file has no text for it.
    lblDialogState->setProperty("langKeep", true);
    stateLine_ = new StateLine(lblDialogState);
    v->addWidget(stateLine_);

    auto* bottom = new QHBoxLayout;
    pbGetServerInfo = Named(new QProgressBar, "pbGetServerInfo");
    pbGetServerInfo->setRange(0, std::max(1, StepCount(descriptor)));
    pbGetServerInfo->setValue(0);
    pbGetServerInfo->setTextVisible(false);
    pbGetServerInfo->setMaximumWidth(160);
    pbGetServerInfo->hide();
    lblGetServerInfo = newLabel(QStringLiteral("lblGetServerInfo"), QStringLiteral("Retrieving"));
    lblGetServerInfo->hide();
    cmdGetServerInfo = Named(new QPushButton(QStringLiteral("Retrieve from server")), "cmdGetServerInfo");
    cmdOK = Named(new QPushButton(QStringLiteral("OK")), "cmdOK");
    cmdCancel = Named(new QPushButton(QStringLiteral("Cancel")), "cmdCancel");
    cmdApply = Named(new QPushButton(QStringLiteral("Apply")), "cmdApply");
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    cmdApply->setAutoDefault(false);
    cmdGetServerInfo->setAutoDefault(false);
    bottom->addWidget(cmdGetServerInfo);
    bottom->addWidget(pbGetServerInfo);
    bottom->addWidget(lblGetServerInfo);
    bottom->addStretch(1);
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCancel);
    bottom->addWidget(cmdApply);
    v->addLayout(bottom);
}

QString ServerVariableDialog::Game() const {
    const ServerConnection* connection = window_.Connection();
    return connection ? connection->Game() : QString(Games::kNotConnected);
}

bool ServerVariableDialog::connected() const {
    const ServerConnection* connection = window_.Connection();
    return connection && connection->Connected();
}

bool ServerVariableDialog::busy() const {
    return Retrieving() || Sending() || direct_;
}

void ServerVariableDialog::showState(const QString& text) {
    stateLine_->Say(text);
}

void ServerVariableDialog::showOrigin() {
    showState(origin_);
}

// ---- Load, watch, close ------------------------------------------------------------

bool ServerVariableDialog::RankedMode() const {
    const ServerConnection* connection = window_.Connection();
    return descriptor.ranked && connection && Games::ByCode(Game()).rankedServers &&
           connection->Ranked() == RankedState::Ranked;
}

void ServerVariableDialog::applyReducedView(const ReducedView& view) {
    modFormControls::HideFlatEdits(this);
    modFormControls::HideCheckBoxes(this);
    modFormControls::HideRadioButtons(this);
    modFormControls::HidePushButtons(this);
    modFormControls::HideLabels(this);
    modFormControls::HideLines(this);
    for (const char* name : view.shown)
        if (QWidget* c = findChild<QWidget*>(QLatin1String(name))) c->show();
    // What the dialog has to say below its pages stays.
    lblDialogState->show();
    for (const int tab : view.hiddenTabs)
        tc1->setTabVisible(tab, false);
    if (view.selectedTab >= 0) tc1->setCurrentIndex(view.selectedTab);
    // The layouts close the gaps; the window shrinks to what is left.
    adjustSize();
}

void ServerVariableDialog::Form_Load() {
    ApplyGameLayout();
    if (RankedMode()) applyReducedView(*descriptor.ranked);
    modMultiLanguage::ApplyLanguage(this);
    if (descriptor.titleAfterLanguage) lblWindowTitle->setText(Latin(descriptor.title));
    if (descriptor.resetAtLoad) {
        modFormControls::ClearFlatEdits(this);
        modFormControls::ClearCheckBoxes(this);
        modFormControls::ClearRadioButtons(this);
    }
    if (descriptor.titleKey)
        lblWindowTitle->setText(modMultiLanguage::Text(QStringLiteral("General"), Latin(descriptor.titleKey),
                                                       Latin(descriptor.title)));
    tmrCheckIfConnected_Timer();
    const ServerConnection* connection = window_.Connection();
    // An Admin Control window reads on its own only where the dialog says
    // so: every command of the retrieval meets its filter.
    if (connection && connection->Game() != Games::kNotConnected &&
        (!connection->Profile().adminControl || descriptor.retrieveOverAdminControl) &&
        Preferences::IsOn(Preferences::RetrieveWhenDialog, window_.Context()->ProfileFolder())) {
        cmdGetServerInfo_Click();
        return;
    }
    // Until a retrieval has read them, the boxes hold the dialog's own
    // values: the line under the pages says so.
    origin_ = DialogTexts::NotReadYet(!cmdGetServerInfo->isHidden());
    showOrigin();
}

void ServerVariableDialog::tmrCheckIfConnected_Timer() {
    const bool open = connected();
    const ServerConnection* connection = window_.Connection();
    const bool adminControl = connection && connection->Profile().adminControl;
    const bool running = PresetRunning();
    if (descriptor.hideRetrieveOnAdminControl && adminControl)
        cmdGetServerInfo->hide();
    else if (running)
        cmdGetServerInfo->setEnabled(false);
    else
        cmdGetServerInfo->setEnabled(open);
    // An Admin Control window leaves the presets as they are: its file
    // answers each command it refuses.
    if (!adminControl && !running) enablePresetButtons(open);
    updateApply();
    for (QWidget* control : std::as_const(whileConnected_))
        if (control) control->setEnabled(open);
}

void ServerVariableDialog::updateApply() {
    cmdApply->setEnabled(connected() && !PresetRunning() && sender_->HasChanges());
}

void ServerVariableDialog::EnableWhileConnected(QWidget* control) {
    if (!control) return;
    whileConnected_.append(control);
    control->setEnabled(connected());
}

void ServerVariableDialog::showIdle(bool idle) {
    setEnabled(idle);
}

void ServerVariableDialog::cmdOK_Click() {
    // OK ends a preset run where it stands, as closing does.
    if (PresetRunning()) presets_->End();
    // A box brought back to what it showed is nothing to ask about.
    sender_->DropUnchanged();
    tmrCheckIfConnected_Timer();
    if (lstCommandExecuter.IsEmpty()) {
        accept();
        return;
    }
    QPointer<ServerVariableDialog> self(this);
    if (!connected() || unapplied_) {
        // Nothing can go out now, or what went out did not reach the
        // server: closing would lose the changes unseen.
        const Prompt::Answer a =
            Prompt::Ask(DialogTexts::DropChangesQuestion(lstCommandExecuter.Count(), connected())).answer;
        if (self && a == Prompt::Answer::Yes) accept();
        return;
    }
    const Prompt::Answer a =
        Prompt::MsgBox(DialogTexts::ApplyNowQuestion(descriptor.prompt), Prompt::Buttons::YesNo,
                       Prompt::Icon::Information, App::ProductName);
    if (!self) return;
    // Yes sends and the dialog stays open; what did not reach the server
    // is then named below the pages.
    if (a == Prompt::Answer::Yes)
        cmdApply_Click();
    else
        accept();
}

void ServerVariableDialog::cmdCancel_Click() {
    reject();
}

void ServerVariableDialog::closeEvent(QCloseEvent* event) {
    // While it reads or sends the dialog takes no input, its frame neither.
    if (busy()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ServerVariableDialog::done(int result) {
    // Closing drops the queue and ends whatever runs.
    retrieval_->Drop();
    sender_->Drop();
    if (PresetRunning()) presets_->End();
    QDialog::done(result);
}

void ServerVariableDialog::RunDirect(const std::function<void(const ServerWindow&)>& send) {
    if (busy() || PresetRunning()) return;
    QPointer<ServerVariableDialog> self(this);
    direct_ = true;
    setEnabled(false);
    if (window_) send(window_);
    if (!self) return;
    direct_ = false;
    setEnabled(true);
}

// ---- Weapon presets ----------------------------------------------------------------------

void ServerVariableDialog::enablePresetButtons(bool enabled) {
    for (QPushButton* button : controls_->PresetButtons())
        button->setEnabled(enabled);
}

void ServerVariableDialog::StartPreset(const QString& button) {
    // A run beside another, or beside a send or a retrieval, would put
    // commands closer together than old servers take them.
    if (busy()) return;
    presets_->Start(button);
}

// ---- Dialog presets ----------------------------------------------------------------------

void ServerVariableDialog::mnuSave_Click() {
    const WindowContext* context = window_.Context();
    if (!context || !descriptor.saveLoad) return;
    modSaveLoadForms::SaveFormState(objectName(), order_, context->ProfileFolder());
}

void ServerVariableDialog::mnuLoad_Click() {
    const WindowContext* context = window_.Context();
    if (!context || !descriptor.saveLoad) return;
    const modSaveLoadForms::Loaded loaded =
        modSaveLoadForms::LoadFormState(objectName(), order_, context->ProfileFolder());
    // What the load changed is queued as if the user had changed it: a
    // value the dialog shows goes to the server on Apply.
    // A control the dialog does not show (the reduced view hides it) takes
    // the value but sends nothing.
    for (const QString& control : loaded.changed)
        if (const Setting* row = FindControl(descriptor, control);
            row && row->key && controls_->Offered(Control(control)))
            QueueSettingChange(Latin(row->key));
    tmrCheckIfConnected_Timer();
}

// ---- Change queue and paced sender -------------------------------------------------------

void ServerVariableDialog::QueueSettingChange(const QString& key) {
    // What a retrieval writes into the controls is the server's own value.
    if (Retrieving()) return;
    sender_->Queue(key);
    tmrCheckIfConnected_Timer();
}

void ServerVariableDialog::userChanged(const QString& key) {
    if (Retrieving()) return;
    // A control brought back to the value it held before is no change.
    sender_->Queue(key, controls_->ValueBefore(key));
    tmrCheckIfConnected_Timer();
}

void ServerVariableDialog::cmdApply_Click() {
    if (busy() || PresetRunning()) return;
    if (!sender_->Apply()) tmrCheckIfConnected_Timer();
}

void ServerVariableDialog::showHeld(const QStringList& keys) {
    // A number box that holds no number sends nothing: its key waits in
    // the queue for a number, the box turns red and the line says which.
    QStringList captions;
    for (const QString& key : keys) {
        const Setting* row = FindSetting(descriptor, key);
        if (!row || !controls_->TextOf(key)) continue;
        controls_->MarkNotNumber(key);
        captions << controls_->CaptionOf(*row);
    }
    const QString before = std::exchange(notNumbers_, DialogTexts::NotANumber(captions));
    if (!notNumbers_.isEmpty())
        showState(notNumbers_);
    else if (!before.isEmpty() && lblDialogState->text() == before)
        showOrigin(); // every box holds a number now
}

void ServerVariableDialog::sendRunEnded(const QStringList& notApplied, bool lost) {
    unapplied_ = !notApplied.isEmpty();
    QStringList captions;
    bool passwordLeft = false;
    for (const QString& key : notApplied) {
        const Setting* row = FindSetting(descriptor, key);
        captions << (row ? controls_->CaptionOf(*row) : key);
        passwordLeft = passwordLeft || (row && row->changesRconPassword);
    }
    if (unapplied_)
        showState(DialogTexts::NotApplied(captions, lost) +
                  (notNumbers_.isEmpty() ? QString() : QLatin1Char(' ') + notNumbers_));
    else if (notNumbers_.isEmpty())
        showOrigin(); // everything reached the server: what an earlier run said goes
    showIdle(true);
    tmrCheckIfConnected_Timer();
    // The notice once the new password reached the server.
    if (std::exchange(rconPasswordSent_, false) && !passwordLeft)
        Prompt::MsgBox(DialogTexts::RconPasswordChanged(), Prompt::Buttons::Ok, Prompt::Icon::Information);
}

void ServerVariableDialog::SendQueuedSetting(const QString& key) {
    sendKey(key, {});
}

bool ServerVariableDialog::sendKey(const QString& key, const ChangeSender::Told& told) {
    const Setting* row = FindSetting(descriptor, key);
    if (!row || !window_) return false;
    if (row->changesRconPassword) rconPasswordSent_ = true;
    return sendRow(window_, *row, ValueOf(*row), told);
}

// ---- Retrieval ----------------------------------------------------------------------------

void ServerVariableDialog::cmdGetServerInfo_Click() {
    if (busy() || PresetRunning()) return;
    pbGetServerInfo->setValue(0);
    pbGetServerInfo->show();
    cmdGetServerInfo->hide();
    showIdle(false);
    cmdOK->hide();
    cmdCancel->hide();
    cmdApply->hide();
    lblGetServerInfo->show();
    retrieval_->Start(Game());
}

void ServerVariableDialog::retrievalEnded() {
    pbGetServerInfo->setValue(0);
    pbGetServerInfo->hide();
    cmdGetServerInfo->show();
    showIdle(true);
    cmdOK->show();
    cmdCancel->show();
    cmdApply->show();
    lblGetServerInfo->hide();
    // Read whole, the boxes hold the server's values and the line is empty.
    origin_ = DialogTexts::RetrievalOutcome(retrieval_->Failed(), retrieval_->NotRead());
    showOrigin();
    tmrCheckIfConnected_Timer();
}
