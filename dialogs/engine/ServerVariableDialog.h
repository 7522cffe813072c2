#pragma once
// The window every settings, perks and gametype dialog is: made from its
// Descriptor, it shows the rows' controls on their pages (SettingControls)
// in its frame (ServerVariableFrame), queues the key of every setting the
// admin changes and sends the queue on Apply one command a tick
// (ChangeSender), reads the server's current values step by step
// (ValueRetrieval), runs weapon presets (WeaponPresetRunner) and keeps
// dialog presets. It works on the server window it was opened for, through
// the handle the registry of open windows gave: it sends through the
// window (SettingSend), and reads the game, the ranked state and the
// profile folder there each time. Once the window is gone the handle says
// so and the dialog sends nothing.
//
// Pacing: the next queued key leaves 600 ms after the send before it has
// returned (for an announced key, after its command), and the next
// retrieval step one interval after the step before: nothing of the dialog
// ticks while a send waits for its announcement or sits in a box, so no two
// commands of a run come closer than 600 ms and boxes never stack. Only one
// of a send run, a retrieval, a preset run and a direct send runs at a time.
#include "dialogs/engine/ChangeSender.h"
#include "dialogs/engine/ServerVariableFrame.h"
#include "dialogs/engine/ServerVariables.h"
#include "dialogs/engine/SettingControls.h"
#include "dialogs/engine/ValueRetrieval.h"
#include "dialogs/engine/WeaponPresetRunner.h"
#include "server/ServerWindows.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QPushButton;
class QRadioButton;
class QTabWidget;

class ServerVariableDialog : public QDialog,
                             public ServerVariableFrame,
                             private ChangeSender::Keys,
                             private ValueRetrieval::Fields,
                             private WeaponPresetRunner::Boxes {
    Q_OBJECT
public:
    ServerVariableDialog(const ServerVariables::Descriptor& descriptor, const ServerWindow& window,
                         QWidget* parent = nullptr);
    ~ServerVariableDialog() override;

    const ServerVariables::Descriptor& descriptor;

    ServerVariables::ChangeQueue lstCommandExecuter;
    QTimer tmrGetServerInfo; // one retrieval step
    QTimer tmrSendToServer;  // 600 ms between two sends of a run

    // A control of the rows by name (a radio group: its first option).
    QWidget* Control(const QString& name) const { return controls_->Control(name); }
    template <typename T> T* ControlAs(const QString& name) const { return qobject_cast<T*>(Control(name)); }
    // The options of a radio group, by index.
    QList<QRadioButton*> Options(const QString& name) const { return controls_->Options(name); }
    // A page, or a tab control, by name.
    QWidget* Page(const QString& name) const { return controls_->Page(name); }
    QTabWidget* Tabs(const QString& name) const { return controls_->Tabs(name); }

    // Whether it opened in the reduced view of a ranked server.
    bool RankedMode() const;

    // The server window the dialog works on (the handle says when it is gone).
    const ServerWindow& Window() const { return window_; }
    // Its game code; Games::kNotConnected without a window.
    QString Game() const;

    // ---- Change queue and sender ------------------------------------------------------
    void QueueSettingChange(const QString& key);
    // Sends the queue, but for the number boxes that hold no number: their
    // keys stay queued, the boxes turn red and the line under the pages
    // names them. A change the server did not take (no answer, or the
    // connection gone) stays queued too, and the line names it. A text box
    // the admin brought back to what it showed before is no change: its
    // key leaves the queue unsent. Apply is enabled only while a queued
    // control holds another value than before it was changed.
    void cmdApply_Click();
    void tmrSendToServer_Timer() {
        if (run_) run_->Tick();
    }
    // Sends the command of one key with its control's value now.
    void SendQueuedSetting(const QString& key);
    bool Sending() const { return run_ != nullptr; }

    // ---- Retrieval ----------------------------------------------------------------------
    void cmdGetServerInfo_Click();
    void tmrGetServerInfo_Timer() {
        if (retrieval_) retrieval_->Tick();
    }
    bool Retrieving() const { return retrieval_ != nullptr; }
    // The names of the controls shown that the last retrieval found no value for.
    QStringList NotRead() const { return notRead_; }
    // What the retrieval's answers have brought (CR LF line ends): the one
    // under way, else the last.
    const QString& Replies() const { return retrieval_ ? retrieval_->Replies() : replies_; }
    // An answer from the server to the retrieval under way, as if the server had sent it.
    void TakeReply(const QString& text) {
        if (retrieval_) retrieval_->Take(text);
    }

    // ---- Weapon presets -----------------------------------------------------------------
    // The press of a preset button: the run's first command goes one
    // interval later. Each command the server window sent sets the boxes
    // of its variable (twins too) to the value sent, queueing nothing. While
    // a run goes on the preset buttons, Apply and Retrieve are disabled.
    void StartPreset(const QString& button);
    bool PresetRunning() const { return preset_ != nullptr; }
    QTimer* PresetTimer(const QString& name) const { return presetTimers_.value(name); }
    QList<QPushButton*> PresetButtons() const { return controls_->PresetButtons(); }

    // ---- The rest of the frame ----------------------------------------------------------
    // The connection watch: what may send follows the window's connection.
    // It runs whenever the window connects or goes away and whenever the dialog's
    // own state changes (the queue, a run, a retrieval), never on a clock.
    void tmrCheckIfConnected_Timer();
    // OK with changes queued asks first: while connected whether to send
    // them now; while not, or when the last Apply left changes not
    // applied, whether to close and drop them (No, the default, keeps
    // both).
    void cmdOK_Click();
    void cmdCancel_Click();
    void mnuSave_Click();
    void mnuLoad_Click();

    // The value of a row's control as a command reads it.
    ServerVariables::ControlValue ValueOf(const ServerVariables::Setting& row) const {
        return controls_->ValueOf(row);
    }

    void done(int result) override;

protected:
    // The load: the game's layout, the language, the reset and the
    // auto-retrieval. A dialog calls it at the end of its constructor.
    void Form_Load();
    // What the dialog changes for the connected game before the language
    // and the reset (hiding what the game lacks).
    virtual void ApplyGameLayout() {}
    // Sends at once through the server window, still open as send starts
    // (a send that waits checks the handle again after its wait); the
    // dialog takes no input meanwhile. Does nothing while a retrieval, a
    // run or another direct send is under way, or once the window is gone.
    void RunDirect(const std::function<void(const ServerWindow&)>& send);
    // A control that sends at once: the watch enables it only while the
    // console socket is open.
    void EnableWhileConnected(QWidget* control);

    void closeEvent(QCloseEvent* event) override;

private:
    void wireParts();
    void applyReducedView(const ServerVariables::ReducedView& view);
    bool connected() const;
    bool busy() const;
    void enablePresetButtons(bool enabled);
    void presetEnded(WeaponPresetRunner* job, const RconAction::Result& result);
    // Ends the preset run where it stands (OK, closing).
    void dropPreset();
    void ShowVariable(const QString& variable, const QString& value) override;
    void showIdle(bool idle);

    // What Apply held back: the boxes turn red, the line names them.
    void showHeld(const QStringList& keys);
    void sendEnded(ChangeSender* run);
    void sendRunEnded(const QStringList& notApplied, bool lost);
    bool Send(const QString& key, const ChangeSender::Told& told) override;
    bool Waits(const QString& key) const override;
    bool GoesLast(const QString& key) const override;
    bool Sendable(const QString& key) const override;
    // Sends the command of a key's row with its control's value through the
    // window (told, if any, hears how it ended); false when it sends
    // nothing: no row, no window, or a value that sends nothing.
    bool sendKey(const QString& key, const ChangeSender::Told& told);
    // A change the admin made to a row's control.
    void userChanged(const QString& key);
    // Apply is enabled while connected, idle and something would be sent.
    void updateApply();
    void retrievalEnded(ValueRetrieval* job);
    bool Accepts(const ServerVariables::Retrieval& row, const QString& printed) const override;
    void Assign(const ServerVariables::Retrieval& row, const QString& printed) override;
    bool Offered(const QString& control) const override;
    // The line under the pages: a text, or back to where the values come from.
    void showState(const QString& text);
    void showOrigin();

    ServerWindow window_;
    SettingControls* controls_ = nullptr;
    QueuedChanges changes_;                // lstCommandExecuter with the values before
    QPointer<ChangeSender> run_;           // the send run under way
    QPointer<ValueRetrieval> retrieval_;   // the retrieval under way
    QStringList notRead_;                  // what the last one did not read
    QString replies_;                      // what the last one's answers brought
    QHash<QString, QTimer*> presetTimers_; // each preset's own, by name
    QPointer<WeaponPresetRunner> preset_;  // the preset run under way
    QList<QWidget*> order_;                // every control in the order made, for dialog presets
    bool direct_ = false;
    bool rconPasswordSent_ = false;
    bool unapplied_ = false; // the last send run left changes not applied
    QString origin_;         // where the values come from; empty once read whole
    QString notNumbers_;     // what the last Apply said of the boxes without a number
    QList<QPointer<QWidget>> whileConnected_;
};
