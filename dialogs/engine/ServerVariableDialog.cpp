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
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/AdminControlFilter.h"
#include "server/connection/rcon/RconRequest.h"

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
        AskedRequest* sent = connection->SendCommand(command->text);
        QObject::connect(sent, &AskedRequest::ended, sent, outcome);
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
    : QDialog(parent), descriptor(d), window_(window),
      changes_(lstCommandExecuter, [this](const QString& key) { return controls_->ValueText(key); }) {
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

ServerVariableDialog::~ServerVariableDialog() {
    // What still runs ends here, while the queue and the timers it works
    // with are there.
    const QList<DialogAction*> jobs = {run_.data(), retrieval_.data(), preset_.data()};
    for (DialogAction* job : jobs)
        if (job) {
            disconnect(job, nullptr, this, nullptr);
            job->Drop();
        }
}

void ServerVariableDialog::wireParts() {
    connect(controls_, &SettingControls::changed, this, &ServerVariableDialog::userChanged);
    // A change is told before some controls take their new value (a key
    // press, a slider's move): Apply follows the value itself.
    connect(controls_, &SettingControls::valueChanged, this, &ServerVariableDialog::updateApply);
    connect(controls_, &SettingControls::presetPressed, this, &ServerVariableDialog::StartPreset);

    // The runs' timers, with their intervals from the start.
    tmrSendToServer.setInterval(ChangeSender::kSendMs);
    tmrGetServerInfo.setInterval(descriptor.interval);
    connect(&tmrSendToServer, &QTimer::timeout, this, &ServerVariableDialog::tmrSendToServer_Timer);
    connect(&tmrGetServerInfo, &QTimer::timeout, this, &ServerVariableDialog::tmrGetServerInfo_Timer);

    // Each preset's own timer, named as its row says.
    for (const Preset& p : descriptor.presets) {
        auto* timer = new QTimer(this);
        timer->setObjectName(Latin(p.timer));
        timer->setInterval(p.interval);
        presetTimers_.insert(Latin(p.timer), timer);
    }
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
    cmdApply->setEnabled(connected() && !PresetRunning() && !Sending() && changes_.HasChanges());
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
    dropPreset();
    // A box brought back to what it showed is nothing to ask about.
    changes_.DropUnchanged();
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
    if (ValueRetrieval* job = std::exchange(retrieval_, nullptr)) job->Drop();
    if (ChangeSender* run = std::exchange(run_, nullptr)) run->Drop();
    changes_.Clear();
    dropPreset();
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
    if (busy() || PresetRunning()) return;
    const Preset* preset = nullptr;
    for (const Preset& p : descriptor.presets)
        if (button == Latin(p.button)) preset = &p;
    QTimer* timer = preset ? presetTimers_.value(Latin(preset->timer)) : nullptr;
    ServerConnection* connection = window_.Connection();
    if (!timer || PresetSteps(*preset) == 0 || !connection) return;
    auto admits = [connection](const QString& command) {
        return connection->Check(command, AdminControl::Sender::Command).verdict ==
               AdminControl::Verdict::Admit;
    };
    if (!WeaponPresetRunner::Admitted(*preset, admits)) return;
    auto* job = new WeaponPresetRunner(*connection, this, *preset, *timer, *this);
    preset_ = job;
    connect(job, &WeaponPresetRunner::progress, this, [this](const QString& bar, int value) {
        if (auto* b = ControlAs<QProgressBar>(bar)) b->setValue(value);
    });
    connect(job, &RconAction::ended, this,
            [this, job](const RconAction::Result& result) { presetEnded(job, result); });
    // What the last run or send said goes; where the values come from stays.
    showOrigin();
    enablePresetButtons(false);
    tmrCheckIfConnected_Timer();
    job->Start();
}

void ServerVariableDialog::presetEnded(WeaponPresetRunner* job, const RconAction::Result& result) {
    // One the dialog ended itself says nothing.
    const bool dropped = preset_ != job;
    preset_ = nullptr;
    const bool cut =
        result.ending == RconAction::Ending::NotSent || result.ending == RconAction::Ending::NotConnected;
    if (!dropped && cut && job->Left() > 0) showState(DialogTexts::PresetNotSent(job->Left()));
    enablePresetButtons(true);
    tmrCheckIfConnected_Timer();
}

void ServerVariableDialog::dropPreset() {
    if (WeaponPresetRunner* job = std::exchange(preset_, nullptr)) job->Drop();
}

void ServerVariableDialog::ShowVariable(const QString& variable, const QString& value) {
    controls_->ShowVariable(variable, value);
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
    changes_.Queue(key);
    tmrCheckIfConnected_Timer();
}

void ServerVariableDialog::userChanged(const QString& key) {
    if (Retrieving()) return;
    // A control brought back to the value it held before is no change.
    changes_.Queue(key, controls_->ValueBefore(key));
    tmrCheckIfConnected_Timer();
}

void ServerVariableDialog::cmdApply_Click() {
    ServerConnection* connection = window_.Connection();
    if (busy() || PresetRunning() || !connection) return;
    const ChangeSender::Applied applied =
        ChangeSender::Apply(*connection, this, changes_, tmrSendToServer, *this);
    if (applied.told) showHeld(applied.held);
    if (!applied.run) {
        tmrCheckIfConnected_Timer();
        return;
    }
    ChangeSender* run = applied.run;
    run_ = run;
    connect(run, &RconAction::ended, this, [this, run] { sendEnded(run); });
    rconPasswordSent_ = false;
    // No input until the run ends: a second Apply during an announcement's
    // wait would start a second run beside this one.
    showIdle(false);
    run->Start();
}

void ServerVariableDialog::sendEnded(ChangeSender* run) {
    // One the dialog dropped as it closed says nothing.
    const bool dropped = run_ != run;
    run_ = nullptr;
    if (dropped) {
        showIdle(true);
        return;
    }
    sendRunEnded(run->RunOutcome().notApplied, run->RunOutcome().lost);
}

bool ServerVariableDialog::Send(const QString& key, const ChangeSender::Told& told) {
    // A key without a row sends nothing; without the window nothing
    // reaches the server.
    if (!FindSetting(descriptor, key)) return false;
    if (!window_) {
        told(ChangeSender::Delivery::NotApplied);
        return true;
    }
    return sendKey(key, told);
}

bool ServerVariableDialog::Waits(const QString& key) const {
    const Setting* row = FindSetting(descriptor, key);
    return row && row->route == Route::SendFunction;
}

bool ServerVariableDialog::GoesLast(const QString& key) const {
    const Setting* row = FindSetting(descriptor, key);
    return row && row->changesRconPassword;
}

bool ServerVariableDialog::Sendable(const QString& key) const {
    return controls_->HoldsNumber(key);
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
    ServerConnection* connection = window_.Connection();
    if (busy() || PresetRunning() || !connection) return;
    pbGetServerInfo->setValue(0);
    pbGetServerInfo->show();
    cmdGetServerInfo->hide();
    showIdle(false);
    cmdOK->hide();
    cmdCancel->hide();
    cmdApply->hide();
    lblGetServerInfo->show();
    auto* job = new ValueRetrieval(*connection, this, descriptor, Game(), tmrGetServerInfo, *this);
    retrieval_ = job;
    connect(job, &ValueRetrieval::stepped, pbGetServerInfo, &QProgressBar::setValue);
    connect(job, &RconAction::ended, this, [this, job] { retrievalEnded(job); });
    job->Start();
}

void ServerVariableDialog::retrievalEnded(ValueRetrieval* job) {
    // One the dialog dropped as it closed says nothing.
    const bool dropped = retrieval_ != job;
    retrieval_ = nullptr;
    replies_ = job->Replies();
    pbGetServerInfo->setValue(0);
    pbGetServerInfo->hide();
    cmdGetServerInfo->show();
    showIdle(true);
    cmdOK->show();
    cmdCancel->show();
    cmdApply->show();
    lblGetServerInfo->hide();
    if (!dropped) {
        // Read whole, the boxes hold the server's values and the line is empty.
        notRead_ = job->NotRead();
        origin_ = DialogTexts::RetrievalOutcome(job->Failed(), notRead_);
        showOrigin();
    }
    tmrCheckIfConnected_Timer();
}

bool ServerVariableDialog::Accepts(const Retrieval& row, const QString& printed) const {
    return controls_->Accepts(row, printed);
}

void ServerVariableDialog::Assign(const Retrieval& row, const QString& printed) {
    controls_->Assign(row, printed);
}

bool ServerVariableDialog::Offered(const QString& control) const {
    return controls_->Offered(Control(control));
}
