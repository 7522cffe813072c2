#pragma once
// The shortcut keys' preferences: what each chord does, the three say
// texts, and whether the poller runs at all. Modeless, one instance, opened
// by name from the ribbon. Its "Set" buttons open frmShortkeysSetKeys.
#include <QDialog>
#include <QHash>
#include <QPointer>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmShortkeys : public QDialog {
    Q_OBJECT
public:
    explicit frmShortkeys(QWidget* parent = nullptr);

    // Makes the window known to the dialog registry by name; applied hears,
    // while context lives, each Apply's choice of whether the keys are checked.
    static void Register(QObject* context, std::function<void(bool checking)> applied);

    // The chord captions from the two stored key names.
    void LoadKeys();
    // The captions by control name (lblEnable, lblDisVote ...).
    QLabel* Caption(const QString& name) const { return captions_.value(name); }

    QCheckBox* ckShutdown = nullptr;
    QLineEdit *txtSay1 = nullptr, *txtSay2 = nullptr, *txtSay3 = nullptr;
    QPushButton *cmdEnableKey = nullptr, *cmdDisableKey = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr, *cmdApply = nullptr;

    void cmdApply_Click();

signals:
    // Apply stored whether the keys are checked.
    void checkingApplied(bool checking);

private:
    void openSetKeys(bool enable);
    QHash<QString, QLabel*> captions_;
};

// Records one key by name as the enable or the disable key.
class frmShortkeysSetKeys : public QDialog {
    Q_OBJECT
public:
    explicit frmShortkeysSetKeys(frmShortkeys* owner);

    // The name of a virtual key ("vbKeyO"), or empty for a key without one.
    static QString KeyName(int vk);

    QLabel *lblExplain = nullptr, *lblWhich = nullptr, *lblKey = nullptr;
    QPushButton *cmdSave = nullptr, *cmdCancel = nullptr;

    void cmdSave_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<frmShortkeys> owner_;
};
