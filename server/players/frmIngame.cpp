#include "server/players/frmIngame.h"

#include "core/Preferences.h"
#include "core/modFormControls.h"
#include "core/modOnTop.h"
#include "platform/KeyState.h"
#include "server/ServerWindows.h"
#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"
#include "server/players/PlayerMenuButton.h"
#include "server/players/PlayerMessages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using modFormControls::Named;

namespace {
QPointer<frmIngame> g_window;
}

frmIngame* frmIngame::Instance() {
    return g_window;
}

frmIngame* frmIngame::Open() {
    if (!g_window) {
        g_window = new frmIngame;
        modOnTop::SetTopMost(g_window, true);
    }
    g_window->show();
    g_window->raise();
    return g_window;
}

frmIngame::frmIngame() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmIngame"));
    setWindowTitle(QStringLiteral("Ingame Menu"));
    setAttribute(Qt::WA_DeleteOnClose);

    menuBar = new QMenuBar(this);
    QAction* mnuOptions = menuBar->addAction(QStringLiteral("Options"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));

    frameCommunication = Named(new QGroupBox(QStringLiteral("Communication")), "frameCommunication");
    txtSay = Named(new QComboBox, "txtSay");
    txtSay->setEditable(true);
    txtSay->setInsertPolicy(QComboBox::NoInsert);
    txtSay->setMinimumWidth(260);
    cmdCommunicationSend = Named(new QPushButton(QStringLiteral("Send")), "cmdCommunicationSend");
    cmdCommunicationAdd = Named(new QPushButton(QStringLiteral("Options")), "cmdCommunicationAdd");
    auto* row = new QHBoxLayout(frameCommunication);
    row->addWidget(txtSay, 1);
    row->addWidget(cmdCommunicationSend);
    row->addWidget(cmdCommunicationAdd);

    Line1 = Named(new QFrame, "Line1");
    Line1->setFrameShape(QFrame::HLine);
    Label1 = modFormControls::NamedLabel("Label1", "Press ESC to exit.");

    auto* v = new QVBoxLayout(this);
    v->setMenuBar(menuBar);
    v->addWidget(frameCommunication);
    v->addWidget(Line1);
    v->addWidget(Label1);

    connect(cmdCommunicationSend, &QPushButton::clicked, this, &frmIngame::cmdCommunicationSend_Click);
    connect(mnuOptions, &QAction::triggered, this,
            [this] { emit trayMenuRequested(Line1->mapToGlobal(QPoint(0, 0))); });
    txtSay->installEventFilter(this);
    txtSay->lineEdit()->installEventFilter(this);
    cmdCommunicationAdd->installEventFilter(this);

    // Esc is read from the key state, so that it closes the window whichever
    // program has the keyboard; a press already held as it opens does not.
    const bool held = KeyState::IsDown(KeyState::Vk::Escape);
    escape_.WentDown(0, held);
    // Fast enough for a brief press, and still a small load.
    tmrShortKey.setInterval(15);
    connect(&tmrShortKey, &QTimer::timeout, this, &frmIngame::tmrShortKey_Timer);
    // On X11 Esc is grabbed while the window is open, whatever the
    // modifiers: it arrives as an event, and the keyboard is read only to
    // follow a press up (a release after the grab ends is not sent to us).
    escapeGrab_ = new KeyState::Hotkeys(this);
    if (escapeGrab_->Grab(0, KeyState::Vk::Escape)) {
        connect(escapeGrab_, &KeyState::Hotkeys::pressed, this, [this] { CheckEscape(true); });
        connect(escapeGrab_, &KeyState::Hotkeys::keysChanged, this, [this] { CheckEscape(false); });
        if (held) tmrShortKey.start();
    } else {
        delete escapeGrab_;
        escapeGrab_ = nullptr;
        tmrShortKey.start();
    }
}

void frmIngame::cmdCommunicationSend_Click() {
    const QString text = txtSay->currentText();
    if (const ServerWindow window = ServerWindows::Active())
        window.Connection()->SendCommand(PlayerMessages::SayCommand(
            window.Connection()->Profile().name, text, Preferences::IsOn(Preferences::IngameMessOnSend)));
    modFormControls::AddToHistory(txtSay, text);
    txtSay->setCurrentIndex(-1);
    txtSay->setEditText(QString());
    txtSay->setFocus();
}

void frmIngame::cmdCommunicationAdd_MouseDown(Qt::MouseButton button) {
    // The menu is that window's: it is shown only while the window lives.
    PressPlayerMenuButton(ServerWindows::Active(), cmdCommunicationAdd, button);
}

void frmIngame::tmrShortKey_Timer() {
    CheckEscape(false);
}

void frmIngame::CheckEscape(bool pressed) {
    KeyState::Refresh();
    const bool held = pressed || KeyState::IsDown(KeyState::Vk::Escape);
    if (escape_.WentDown(0, held)) {
        if (escapeGrab_) escapeGrab_->ReleaseAll();
        tmrShortKey.stop();
        close();
        return;
    }
    if (!escapeGrab_) return;
    if (!held)
        tmrShortKey.stop();
    else if (!tmrShortKey.isActive())
        tmrShortKey.start();
}

bool frmIngame::eventFilter(QObject* watched, QEvent* event) {
    // The combo box holds the focus and hands its keys to its edit box
    // directly: both are watched.
    if ((watched == txtSay || watched == txtSay->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdCommunicationSend_Click();
            return true;
        }
    }
    if (watched == cmdCommunicationAdd && event->type() == QEvent::MouseButtonPress &&
        cmdCommunicationAdd->isEnabled()) {
        cmdCommunicationAdd_MouseDown(static_cast<QMouseEvent*>(event)->button());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmIngame::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
