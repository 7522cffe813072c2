#pragma once
// The small top-most "Ingame Menu" window called up over a running game: it
// says lines on the active server window's server, opens that window's
// player menu and the tray menu, and closes with Esc. One for the program.
#include "platform/KeyState.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;

class frmIngame : public QWidget {
    Q_OBJECT
public:
    // The one window: made and shown top-most, or the open one brought
    // forward.
    static frmIngame* Open();
    // The open window, or nullptr.
    static frmIngame* Instance();

    QGroupBox* frameCommunication = nullptr;
    QComboBox* txtSay = nullptr;
    QPushButton *cmdCommunicationSend = nullptr, *cmdCommunicationAdd = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* Line1 = nullptr;
    QMenuBar* menuBar = nullptr;
    QTimer tmrShortKey;

    void cmdCommunicationSend_Click();
    // The player menu of the active server window, for a press of "Options".
    void cmdCommunicationAdd_MouseDown(Qt::MouseButton button);
    // Esc read from the key state: polled where it cannot be grabbed, else
    // only from a grabbed press until the key is up.
    void tmrShortKey_Timer();

signals:
    // "Options" in the menu bar: the tray menu, at this point on the screen.
    void trayMenuRequested(const QPoint& globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    frmIngame();
    // One look at Esc; pressed: it arrived as a grabbed press.
    void CheckEscape(bool pressed);
    KeyState::Edges escape_;
    KeyState::Hotkeys* escapeGrab_ = nullptr; // Esc grabbed from the X server while open
};
