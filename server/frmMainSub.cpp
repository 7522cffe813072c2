/*
 * Assembles one server window and routes signals between its parts, which mostly do not know each
 * other. The constructor fixes the order: connection, pages and features first, then the
 * right-hand column and the menus, then the wiring that needs them, and Form_Load last. Profile
 * data runs in a circle: typing in a field hands the connection a changed profile, and the
 * connection's stateChanged signal refreshes the fields, with comparisons on both sides to end the
 * echo. Messages to the admin go out as the window's own signal, which its message bar listens to.
 * Other windows come in through Features and Run.
 */
#include "server/frmMainSub.h"
#include "server/ServerWindows.h"

#include "core/NumberBox.h"
#include "core/Preferences.h"
#include "core/modDoEvent.h"
#include "core/modFormControls.h"
#include "core/modINIFile.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/MessageBar.h"
#include "platform/Prompt.h"
#include "platform/UdpSocket.h"
#include "server/RightColumn.h"
#include "server/connection/jobs/Announcement.h"
#include "server/connection/model/AdminControlFile.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/AdminControlFilter.h"
#include "server/connection/rcon/CommandValue.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/connection/replies/PlayerListReply.h"
#include "server/connection/replies/ServerState.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSubTabs.h"
#include "server/logger/LoggerPage.h"
#include "server/messaging/ConfigExecuter.h"
#include "server/messaging/MessagingCenterPage.h"
#include "server/messaging/NextMapNoticeSender.h"
#include "server/messaging/ucMessagingCenter.h"
#include "server/overview/ServerOverview.h"
#include "server/players/AutoScreenshots.h"
#include "server/players/PlayerListMenus.h"
#include "server/players/PlayerModeration.h"
#include "server/players/PlayerTarget.h"
#include "server/players/PlayerlistPage.h"
#include "server/players/TeamStatusPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTreeWidget>

namespace {

using modFormControls::Named;

QLabel* label(const char* name, const char* caption) {
    return modFormControls::NamedLabel(name, caption);
}

// The static is made on the first call, so InstallTabs may run at any point of the start-up
// without depending on the order in which globals are built.
frmMainSubTabMakers& tabMakers() {
    static frmMainSubTabMakers makers;
    return makers;
}

// Runs inside the constructor's initializer list. That works because connection is declared before
// the page members and so is already set when Connection() is read here; the rest of the window is
// not yet built, so a maker may keep the context pointer but not count on the window's controls.
// An empty maker ends the program through qFatal, which makes InstallTabs a precondition of the
// first window.
template <typename Tab>
Tab* makeTab(const std::function<Tab*(ServerConnection*, WindowContext*)>& maker, frmMainSub* window) {
    if (!maker) qFatal("The server window's chat and history tabs are not installed.");
    return maker(window->Connection(), window);
}

} // namespace

// Replaces both makers at once. Windows that are already open keep the tabs they were built with.
void frmMainSub::InstallTabs(frmMainSubTabMakers makers) {
    tabMakers() = std::move(makers);
}

// Members are initialised in the order the header declares them, not in the order of this list.
// The connection has to stay first, as the others take it, and moderation has to stay ahead of
// teamStatusPage, which is handed it.
frmMainSub::frmMainSub(QWidget* parent)
    : QWidget(parent), connection(new ServerConnection(this)),
      moderation(new PlayerModeration(connection, this, this)), consolePage(new ConsolePage(connection)),
      ingameChatPage(makeTab(tabMakers().ingameChat, this)),
      playerlistPage(new PlayerlistPage(connection, this)), historyPage(makeTab(tabMakers().history, this)),
      loggerPage(new LoggerPage(connection, this)),
      messagingCenterPage(new MessagingCenterPage(connection, this)),
      teamStatusPage(new TeamStatusPage(connection, this, moderation)),
      nextMapNotice(new NextMapNoticeSender(connection, this, this)),
      configExecuter(new ConfigExecuter(connection, this)),
      autoScreenshots(new AutoScreenshots(connection, this)),
      overview(new ServerOverview(connection, this, this)) {
    setObjectName("frmMainSub");
    // Closing the window deletes it, so code that calls something able to close it must hold a
    // QPointer if it touches the window afterwards, as the second Run does.
    setAttribute(Qt::WA_DeleteOnClose);
    // The window's face: Verdana 8.25 pt, or the nearest face installed.
    QFont face(QStringLiteral("Verdana"));
    face.setStyleHint(QFont::SansSerif);
    face.setPointSizeF(8.25);
    setFont(face);
    // Registered before the wiring and Form_Load, so code that those set off can already find the
    // window. The text boxes that Features() hands out are null until the assignments just below.
    ServerWindows::Add({.widget = this, .connection = connection, .context = this});

    // The tabs' controls that other windows use, under the window's names.
    txtConsole = consolePage->txtConsole;
    txtIngameChat = ingameChatPage->txtIngameChat;
    ckPlayerlistPRefresh = playerlistPage->ckPlayerlistPRefresh;
    ckPlayerlistPBRefresh = playerlistPage->ckPlayerlistPBRefresh;
    txtPlayerlistPRefresh = playerlistPage->txtPlayerlistPRefresh;
    txtPlayerlistPBRefresh = playerlistPage->txtPlayerlistPBRefresh;
    txtPlayerlistPDelay = playerlistPage->txtPlayerlistPDelay;

    // The bar takes its place in the right-hand column.
    messageBar = new MessageBar(nullptr, MessageBar::Shape::Box);
    // Parts of the window emit messageBarRequested rather than call the bar, so a host can listen
    // to the same signal. Some code here calls the bar directly as well, to withdraw a message by
    // its title.
    connect(this, &frmMainSub::messageBarRequested, messageBar, &MessageBar::ShowMessage);
    connect(this, &frmMainSub::messageBarHideRequested, messageBar, &QWidget::hide);
    auto* body = new QHBoxLayout(this);
    body->setContentsMargins(8, 8, 8, 8);
    body->setSpacing(10);
    ts1 = Named(new QTabWidget, "ts1");
    // The order of this table becomes the tab index. ts1_Change relies on Console being 0 and
    // Ingame Chat being 1, so a page put in front of them must be matched there.
    const struct {
        QWidget* page;
        const char* caption;
    } tabs[] = {{consolePage, "Console"},        {ingameChatPage, "Ingame Chat"},
                {playerlistPage, "Playerlists"}, {historyPage, "History"},
                {loggerPage, "Logger"},          {messagingCenterPage, "Messaging Center"},
                {teamStatusPage, "Team Status"}};
    for (const auto& t : tabs)
        ts1->addTab(t.page, QString::fromLatin1(t.caption));
    // The stretch of 1 gives spare width to the tabs; the right-hand column is added without one.
    body->addWidget(ts1, 1);
    // Comes after the message bar is made, because the column takes the bar in, and before the
    // lines that use the address and name fields it creates. The menus follow, since the Wire
    // calls further down are handed them.
    body->addWidget(buildRightColumn());
    buildMenus();
    wireCommunication();

    // The address box takes digits and points; the port box is a NumberBox
    // and refuses what is no port itself.
    txtServerIP->installEventFilter(this);
    // Connected after the tabs are added: adding the first page to an empty QTabWidget already
    // emits currentChanged, which would run the handler during the set-up.
    connect(ts1, &QTabWidget::currentChanged, this, &frmMainSub::ts1_Change);
    connect(txtACServerNAME, &QLineEdit::textChanged, this, &frmMainSub::txtACServerNAME_Change);

    consolePage->Wire();
    // The action travels as an int because the header only forward-declares ConsolePage, and a
    // nested enum cannot be named from that. runConsoleAction casts it back.
    connect(consolePage, &ConsolePage::windowActionRequested, this,
            [this](ConsolePage::WindowAction action) { runConsoleAction(int(action)); });
    playerlistPage->Wire();
    // The kick delay is the player lists' box.
    moderation->SetDelayText([this] { return txtPlayerlistPDelay->text(); });
    teamStatusPage->Wire(mnuTeamStatusOptions);
    // Needs moderation, the player list page and the menus, so it stands after buildMenus. The
    // manual kick handler further down also calls through this pointer.
    playerListMenus_ =
        new PlayerListMenus(connection, this, moderation, autoScreenshots, playerlistPage, this);
    playerListMenus_->Wire(mnuPlayerlistP, mnuPlayerlistPB);
    connect(playerListMenus_, &PlayerListMenus::kickCenterWritten, historyPage, &HistoryTab::HistoryKICK);
    connect(playerListMenus_, &PlayerListMenus::punkBusterHistoryWritten, historyPage,
            &HistoryTab::HistoryPB);
    connect(playerListMenus_, &PlayerListMenus::punkBusterDialogRequested, this,
            &frmMainSub::punkBusterDialogRequested);
    historyPage->Wire(mnuHistoryPB);
    // What the chat asks of the window.
    connect(ingameChatPage, &IngameChatTab::messageBarRequested, this, &frmMainSub::messageBarRequested);
    connect(ingameChatPage, &IngameChatTab::balloonRequested, this, &frmMainSub::balloonRequested);
    connect(ingameChatPage, &IngameChatTab::nudgeRequested, this, &frmMainSub::nudgeRequested);
    connect(ingameChatPage, &IngameChatTab::activateRequested, this, [this] {
        // The window is brought forward first and the chat tab chosen second. If that changes the
        // tab, ts1_Change also scrolls the chat to its end.
        emit activateRequested();
        ts1->setCurrentWidget(ingameChatPage);
    });
    connect(ingameChatPage, &IngameChatTab::chatStateChanged, loggerPage, &LoggerPage::ShowChatState);
    connect(ingameChatPage, &IngameChatTab::chatHistoryWritten, historyPage, &HistoryTab::HistoryIC);
    loggerPage->Wire();
    wireConnection();
    wireFeatures();
    // What the lists' pages ask of the window: the kick history, the
    // PunkBuster dialogs, and the players counted for the overview.
    connect(playerlistPage, &PlayerlistPage::manualKickRecorded, this,
            [this](const QString& type, const QString& guid, const QString& name, const QString& address,
                   const QString& reason, const QString& pvtReason, const QString& minutes) {
                // The page's signal carries seven values and this call takes eight; the second one
                // is left empty.
                playerListMenus_->WritePlayerlistKickHistory(type, QString(), guid, name, address, reason,
                                                             pvtReason, minutes);
            });
    connect(playerlistPage, &PlayerlistPage::punkBusterDialogRequested, this,
            &frmMainSub::punkBusterDialogRequested);
    // The overview's player rows have two sources: this page and, through wireFeatures, the player
    // list page.
    connect(teamStatusPage, &TeamStatusPage::playerRowsRead, overview, &ServerOverview::ShowPlayerRows);
    connect(loggerPage, &LoggerPage::settingsLoaded, this, &frmMainSub::Form_Resize);
    // The timed messages' PunkBuster choice follows the anti-cheat state.
    connect(connection, &ServerConnection::stateChanged, messagingCenterPage->ucMessagingCenter,
            &ucMessagingCenter::CheckList);
    connect(loggerPage, &LoggerPage::chatSettingsChanged, ingameChatPage, &IngameChatTab::LoadICSettings);
    wireStateChanges();
    Form_Load();
}

void frmMainSub::wireFeatures() {
    connect(configExecuter, &ConfigExecuter::configListFilled, this, &frmMainSub::configListFilled);
    connect(playerlistPage, &PlayerlistPage::playerRowsRead, overview, &ServerOverview::ShowPlayerRows);
    // This title is also the key by which the bar takes the message back, so showing and
    // withdrawing must use the same text. Being static, it can be used in the lambdas without a
    // capture; the other titles in wireConnection work the same way.
    static const QString unknownLayout = QStringLiteral("Player list empty");
    connect(playerlistPage, &PlayerlistPage::statusLayoutUnknown, this, [this] {
        emit messageBarRequested(
            unknownLayout,
            QStringLiteral("This server's status layout is not known: the player list stays empty."), false);
    });
    connect(playerlistPage, &PlayerlistPage::statusLayoutKnown, this,
            [this] { messageBar->Withdraw(unknownLayout); });
    // Pane 3 is the one that shows the ping.
    connect(overview, &ServerOverview::pingShown, this,
            [this](const QString& milliseconds) { emit paneTextChanged(3, milliseconds); });
}

void frmMainSub::wireStateChanges() {
    // Many sources are folded into one signal without arguments, so a listener learns only that
    // something may have changed and has to read the state again. The lambda takes no parameters,
    // and Qt then drops whatever the source signals carry.
    const auto changed = [this] { emit stateChanged(); };
    connect(connection, &ServerConnection::connectedChanged, this, changed);
    connect(connection, &ServerConnection::stateChanged, this, changed);
    connect(this, &frmMainSub::configListFilled, this, changed);
    connect(this, &QWidget::windowTitleChanged, this, changed);
    // The next-map notice's progress and the automatic screenshots' answer.
    connect(nextMapNotice, &NextMapNoticeSender::changed, this, changed);
    connect(autoScreenshots, &AutoScreenshots::changed, this, changed);
    // The copy and clear buttons of the console and the chat: a selection
    // made or gone, the box filled or emptied. Text added to a box that has
    // text already changes neither.
    for (QPlainTextEdit* box : {txtConsole, txtIngameChat}) {
        connect(box, &QPlainTextEdit::copyAvailable, this, changed);
        // Each box gets its own lambda with its own remembered state, which is why the lambda is
        // mutable. Starting from an empty box, the first line makes isEmpty() false against a
        // remembered true, so the flag flips and the signal goes out; a second line finds false
        // against false and returns. Without this the signal would go out for each piece of
        // console text.
        connect(box->document(), &QTextDocument::contentsChanged, this,
                [this, box, empty = box->document()->isEmpty()]() mutable {
                    if (box->document()->isEmpty() == empty) return;
                    empty = !empty;
                    emit stateChanged();
                });
    }
}

frmMainSub::~frmMainSub() {
    // The questions on their way end while the window is still whole and
    // open: their askers (a dialog bound to this window) may look at it as
    // they hear so. Then it leaves the registry, before any part of it goes.
    connection->UDPClient->Close();
    connection->UDPQueries->Close();
    // Its jobs and those of its parts end while it is whole, before the
    // connection they talk through goes.
    for (const QPointer<RconAction> job : findChildren<RconAction*>())
        if (job) job->Cancel();
    // Undoes the Add of the constructor. The connection and the pages are child objects, deleted
    // only after this body, by the QWidget base destructor.
    ServerWindows::Remove(this);
}

QWidget* frmMainSub::buildRightColumn() {
    // Tight enough that the column fits beside the tabs at the main
    // window's smallest size.
    auto tight = [](QLayout* l) {
        l->setContentsMargins(6, 4, 6, 4);
        l->setSpacing(2);
    };

    frameConnection = Named(new QGroupBox(QStringLiteral("Connection")), "frameConnection");
    {
        auto* g = new QGridLayout(frameConnection);
        tight(g);
        QLabel* lblServerIP = label("lblServerIP", "IP Address:");
        QLabel* lblServerPORT = label("lblServerPORT", "Port:");
        QLabel* lblServerRCON = label("lblServerRCON", "Rcon Password:");
        QLabel* lblCommunicationName = label("lblCommunicationName", "Name:");
        txtServerIP = Named(new QLineEdit, "txtServerIP");
        txtServerPORT = Named(new QLineEdit, "txtServerPORT");
        NumberBox::LimitToPort(txtServerPORT);
        txtServerRCON = Named(new QLineEdit, "txtServerRCON");
        txtServerRCON->setEchoMode(QLineEdit::Password);
        txtServerNAME = Named(new QLineEdit, "txtServerNAME");
        int row = 0;
        for (auto [l, t] :
             {std::pair{lblServerIP, txtServerIP}, std::pair{lblServerPORT, txtServerPORT},
              std::pair{lblServerRCON, txtServerRCON}, std::pair{lblCommunicationName, txtServerNAME}}) {
            // The label has to be placed first, because the field's call is the one that steps row
            // on: the address label goes to (0, 0) and its field to (0, 1), then the port label to
            // (1, 0).
            g->addWidget(l, row, 0);
            g->addWidget(t, row++, 1);
        }
    }
    // Has the same caption as the ordinary group on purpose of layout: showProfile shows one of
    // the two at a time, in the same column.
    frameACConnection = Named(new QGroupBox(QStringLiteral("Connection")), "frameACConnection");
    {
        auto* g = new QGridLayout(frameACConnection);
        tight(g);
        QLabel* lblACServerIP = label("lblACServerIP", "IP Address:");
        QLabel* lblACServerPORT = label("lblACServerPORT", "Port:");
        QLabel* lblACServerNAME = label("lblACServerNAME", "Name:");
        txtACServerIP = Named(new QLineEdit, "txtACServerIP");
        txtACServerPORT = Named(new QLineEdit, "txtACServerPORT");
        txtACServerNAME = Named(new QLineEdit, "txtACServerNAME");
        // Read-only stops typing but not setText, so showProfile can still fill the field.
        txtACServerIP->setReadOnly(true);
        txtACServerPORT->setReadOnly(true);
        int row = 0;
        for (auto [l, t] :
             {std::pair{lblACServerIP, txtACServerIP}, std::pair{lblACServerPORT, txtACServerPORT},
              std::pair{lblACServerNAME, txtACServerNAME}}) {
            g->addWidget(l, row, 0);
            g->addWidget(t, row++, 1);
        }
    }
    // An explicit hide survives being put into the column and the window being shown. It is also
    // the starting state that showProfile compares with the profile.
    frameACConnection->hide();

    pbConnectProcess = Named(new QProgressBar, "pbConnectProcess");
    pbConnectProcess->setRange(0, 12);
    pbConnectProcess->setValue(0);
    pbConnectProcess->setTextVisible(false);
    // A connect shows its progress and hides it again: its room stays, so
    // the Connection group under it does not move.
    QSizePolicy keepRoom = pbConnectProcess->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    pbConnectProcess->setSizePolicy(keepRoom);
    pbConnectRetryCount = Named(new QProgressBar, "pbConnectRetryCount");
    pbConnectRetryCount->setRange(0, 2);
    pbConnectRetryCount->hide();

    // The overview feature made this group in the initializer list; here it is only placed. The
    // 217 passed below is the width in pixels: 3255 twips at 15 twips a pixel (1440 twips an inch,
    // 96 pixels an inch).
    QGroupBox* frameServerOverview = overview->frameServerOverview;
    // 3255 twips, the designed width of the column; on a short window it
    // scrolls rather than losing its lower part.
    return new RightColumn({frameServerOverview, pbConnectProcess, frameConnection, frameACConnection}, 217,
                           messageBar, overview->picMaps);
}

void frmMainSub::wireConnection() {
    connect(connection, &ServerConnection::consoleText, consolePage, &ConsolePage::AppendConsole);
    connect(playerlistPage, &PlayerlistPage::consoleNote, consolePage, &ConsolePage::AppendConsole);
    connect(connection, &ServerConnection::connectionLost, this, &frmMainSub::ConnectionLost);
    // Silence is said once per run of unanswered commands, and stays said
    // until the admin closes it or a command is answered again: the notice
    // of the refreshes it slowed waits behind it.
    static const QString silence = QStringLiteral("No reply from the server");
    messageBar->HoldAgainstNotices(silence);
    // An answer ends the run of silence: it clears the flag, so the next unanswered command is
    // announced again.
    connect(connection, &ServerConnection::commandAnswered, this, [this] {
        unansweredTold_ = false;
        messageBar->Withdraw(silence);
    });
    connect(connection, &ServerConnection::commandUnanswered, this, [this](const QString& command) {
        // std::exchange reads the old flag and sets it in one step. The first unanswered command
        // finds false and is announced; later ones find true and return, so the message goes on
        // naming the first. Closing the bar does not clear the flag, so the message does not come
        // back within the same run.
        if (std::exchange(unansweredTold_, true)) return;
        emit messageBarRequested(
            silence,
            QStringLiteral("The server did not answer \"%1\": it may have dropped it, as a server drops rcon "
                           "commands that come too fast. It was not sent again.")
                .arg(command),
            false);
    });
    // The busy server and the slowed refreshes are withdrawn from the bar
    // once they no longer hold.
    static const QString busy = QStringLiteral("Server busy");
    // The number in the message is the one from the first signal of a run. Counts of 3, 5, 0 and 2
    // give a message with 3, nothing, a withdrawal, and a new message with 2.
    connect(connection, &ServerConnection::actionsWaiting, this, [this](int count) {
        if (count == 0) {
            actionsWaitingTold_ = false;
            messageBar->Withdraw(busy);
            return;
        }
        if (std::exchange(actionsWaitingTold_, true)) return;
        emit messageBarRequested(
            busy,
            QStringLiteral("%1 automatic actions (kicks, bans, warnings, messages) wait for their turn: the "
                           "server takes one rcon command a second. None is dropped.")
                .arg(count),
            false);
    });
    // The refreshes run slower than set: said once for each change.
    static const QString slowed = QStringLiteral("Refreshes slowed down");
    // An empty text means that refreshes are no longer slowed. Here the bar's ShowNotice decides
    // whether the message goes out, not a flag of the window as in the two handlers above.
    connect(connection, &ServerConnection::refreshNotice, this, [this](const QString& text) {
        if (text.isEmpty())
            messageBar->Withdraw(slowed);
        else if (messageBar->ShowNotice(slowed, text))
            emit messageBarRequested(slowed, text, false);
    });
    // The fields show the connection's profile, and hand it what the admin
    // types (the Admin Control file's address and port are read-only).
    connect(connection, &ServerConnection::stateChanged, this, &frmMainSub::showProfile);
    // textChanged fires for setText as well as for typing, so showProfile sets these off too;
    // profileFieldEdited recognises such an echo by its equal value. Each lambda keeps the pointer
    // to the one profile member its field stands for.
    for (const ProfileField& f : profileFields())
        connect(this->*f.field, &QLineEdit::textChanged, this,
                [this, value = f.value](const QString& text) { profileFieldEdited(value, text); });
    // Fills the fields with the current profile at once instead of waiting for the next
    // stateChanged.
    showProfile();
}

// ---- Fields ---------------------------------------------------------------

std::span<const frmMainSub::ProfileField> frmMainSub::profileFields() {
    // Holds pointers to members, not the controls themselves, so that one static table serves all
    // server windows. Static storage also keeps the returned span valid after the call. A row
    // added here is both shown and taken back from the admin, because showProfile and
    // wireConnection loop over this table.
    static constexpr ProfileField fields[] = {{&frmMainSub::txtServerIP, &ConnectionProfile::address},
                                              {&frmMainSub::txtServerPORT, &ConnectionProfile::port},
                                              {&frmMainSub::txtServerRCON, &ConnectionProfile::password},
                                              {&frmMainSub::txtServerNAME, &ConnectionProfile::name},
                                              {&frmMainSub::txtACServerIP, &ConnectionProfile::acAddress},
                                              {&frmMainSub::txtACServerPORT, &ConnectionProfile::acPort},
                                              {&frmMainSub::txtACServerNAME, &ConnectionProfile::acName}};
    return fields;
}

void frmMainSub::showProfile() {
    const ConnectionProfile& profile = connection->Profile();
    for (const ProfileField& f : profileFields()) {
        QLineEdit* field = this->*f.field;
        // A field that shows the value already keeps its cursor.
        if (field->text() != profile.*f.value) field->setText(profile.*f.value);
    }
    // isHidden() equal to adminControl means the wrong group is up: hidden while the profile is an
    // Admin Control one, or showing while it is not. Only then are the two swapped. isHidden() is
    // used because isVisible() would also be false while the window itself is not yet on screen.
    if (frameACConnection->isHidden() == profile.adminControl) {
        frameConnection->setHidden(profile.adminControl);
        frameACConnection->setVisible(profile.adminControl);
    }
}

void frmMainSub::profileFieldEdited(QString ConnectionProfile::*value, const QString& text) {
    // Ends the circle: text that showProfile has just put into the field equals the profile's
    // value and goes no further.
    if (connection->Profile().*value == text) return;
    // Works on a copy, so the connection receives a whole profile in which just this one value
    // differs.
    ConnectionProfile profile = connection->Profile();
    profile.*value = text;
    connection->UseProfile(profile);
}

bool frmMainSub::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested before the cast, which is valid only for key events. Returning true
    // swallows the key, so the field never sees it.
    if (event->type() == QEvent::KeyPress && watched == txtServerIP &&
        modFormControls::TypesOtherThanDigitsAndPoint(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void frmMainSub::runConsoleAction(int action) {
    using Action = ConsolePage::WindowAction;
    switch (Action(action)) {
    case Action::ClearFields: {
        // Clears the values in a copy and hands it over once, so the connection sees one change
        // instead of four. The profile's name and its Admin Control values stay as they are.
        ConnectionProfile profile = connection->Profile();
        for (QString ConnectionProfile::*value : {&ConnectionProfile::address, &ConnectionProfile::port,
                                                  &ConnectionProfile::password, &ConnectionProfile::name})
            (profile.*value).clear();
        connection->UseProfile(profile);
        return;
    }
    case Action::MinimizeToTray:
        emit minimizeToTrayRequested();
        return;
    case Action::DefaultSize:
        emit defaultSizeRequested();
        return;
    case Action::Connect:
        ConnectServer();
        return;
    case Action::Disconnect:
        DisconnectServer();
        return;
    case Action::EndProgram:
        EndProgram();
        return;
    case Action::ChatDebugMode:
        // The debug flag is set after the shut-down and before the check, so the check already
        // runs with it on.
        ingameChatPage->CHATLETShutDown();
        ingameChatPage->bIngameChatDebug = true;
        ingameChatPage->IngameChatCheck();
        return;
    }
}

void frmMainSub::ts1_Change(int index) {
    // Other tabs, and the index -1 of a tab widget without pages, give nullptr and are left alone.
    QPlainTextEdit* text = index == 0 ? txtConsole : index == 1 ? txtIngameChat : nullptr;
    if (!text) return;
    // Brings the newest text into view. Moving the cursor this way also drops a selection in the
    // box.
    text->moveCursor(QTextCursor::End);
    text->ensureCursorVisible();
}

void frmMainSub::txtACServerNAME_Change(const QString& text) {
    // Runs on each change of the text, including one made by showProfile, and writes straight to
    // disk with no separate save. Without a profile name there is no file to write to. For a
    // profile "alpha" the value goes to ProfilesAC/alpha.ini, section alpha, key Name.
    const QString& profile = connection->ProfileName();
    if (profile.isEmpty()) return;
    modINIFile::WriteIniValue(App::File("ProfilesAC/" + profile + ".ini"), profile, "Name", text);
}

// ---- Helpers ----------------------------------------------------------------

QString frmMainSub::ProfileFolder() const {
    const ConnectionProfile& profile = connection->Profile();
    // Without this return the result would be the parent folder shared by all profiles. Callers
    // have to check for the empty string.
    if (profile.profileName.isEmpty()) return {};
    return App::File((profile.adminControl ? QStringLiteral("ProfilesAC/") : QStringLiteral("Profiles/")) +
                     profile.profileName);
}

// ---- The tabs' operations ------------------------------------------------------

// ---- What other windows ask of the window -------------------------------------

WindowFeatures frmMainSub::Features() const {
    // A snapshot of plain pointers into this window: the receiver owns none of them, and they end
    // with the window. Designated initialisers must keep the order in which WindowFeatures
    // declares its members.
    return {.moderation = moderation,
            .nextMapNotice = nextMapNotice,
            .configExecuter = configExecuter,
            .autoScreenshots = autoScreenshots,
            .console = consolePage,
            .chat = ingameChatPage,
            .history = historyPage,
            .playerlist = playerlistPage,
            .txtConsole = txtConsole,
            .txtIngameChat = txtIngameChat,
            .mnuCommunicationOptions = mnuCommunicationOptions};
}

// The menu operation only sends its question here and returns before the menu is rebuilt; a caller
// that needs the finished menu uses the overload with done.
void frmMainSub::Run(WindowOperation operation) {
    switch (operation) {
    case WindowOperation::Connect:
        ConnectServer();
        return;
    case WindowOperation::Disconnect:
        DisconnectServer();
        return;
    case WindowOperation::Join:
        JoinServer();
        return;
    case WindowOperation::ApplyLayout:
        Form_Resize();
        return;
    case WindowOperation::CommunicationMenu:
        GetPlayerlistForCommunication();
        return;
    }
}

void frmMainSub::Run(WindowOperation operation, std::function<void()> done) {
    // The say box's menu ends when the status's answer is in; the rest at once.
    if (operation == WindowOperation::CommunicationMenu) {
        GetPlayerlistForCommunication(std::move(done));
        return;
    }
    // An operation may close the window, and closing deletes it. The guard then turns null, and
    // done is dropped rather than called for a window that is gone. An empty done is allowed.
    QPointer<frmMainSub> self(this);
    Run(operation);
    if (self && done) done();
}

// ---- Ending ---------------------------------------------------------------------

void frmMainSub::EndProgram() {
    // The program's ordinary shut-down: closing the main window closes
    // every server window. A window nobody hosts closes itself.
    if (isSignalConnected(QMetaMethod::fromSignal(&frmMainSub::closeMainWindowRequested)))
        emit closeMainWindowRequested();
    else
        close();
}

// The clients and how to start them are the shell's; it answers this.
void frmMainSub::JoinServer() {
    // Without a host connected to the signal nothing happens; unlike EndProgram, there is no
    // fallback here.
    emit joinServerRequested();
}
