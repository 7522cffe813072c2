#include "server/frmMainSub.h"

#include "core/DialogRegistry.h"
#include "core/Preferences.h"
#include "core/modDoEvent.h"
#include "core/modFormControls.h"
#include "core/modINIFile.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "platform/UdpSocket.h"
#include "server/AdminControlFilter.h"
#include "server/RconProtocol.h"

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
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTime>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Buffers that only readers clear keep at most this many characters: a
// server that floods a socket nobody reads cannot eat the memory.
constexpr qsizetype kMaxBuffer = 4 * 1024 * 1024;

void appendBounded(QString& buffer, const QString& text) {
    buffer += text;
    if (buffer.size() > kMaxBuffer) buffer.remove(0, buffer.size() - kMaxBuffer);
}

using modFormControls::Named;

QPushButton* button(const char* name, const char* caption) {
    return Named(new QPushButton(QString::fromLatin1(caption)), name);
}

QLabel* label(const char* name, const char* caption) {
    return modFormControls::NamedLabel(name, caption);
}

QTreeWidget* listView(const char* name) {
    auto* lv = Named(new QTreeWidget, name);
    lv->setRootIsDecorated(false);
    lv->setUniformRowHeights(true);
    lv->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lv->setAllColumnsShowFocus(true);
    return lv;
}

// Which send operation asks the Admin Control filter.
enum SenderKind { kCommand, kList, kIncidental, kFunction };

} // namespace

frmMainSub::frmMainSub(QWidget* parent) : QWidget(parent) {
    setObjectName("frmMainSub");
    setAttribute(Qt::WA_DeleteOnClose);
    registerWindow(this);

    UDPClient = new UdpSocket("UDPClient", this);
    UDPPlayerlist = new UdpSocket("UDPPlayerlist", this);
    UDPPlayerLogger = new UdpSocket("UDPPlayerLogger", this);
    UDPIncidental = new UdpSocket("UDPIncidental", this);
    UDPSilentData = new UdpSocket("UDPSilentData", this);
    UDPNextMapNotify = new UdpSocket("UDPNextMapNotify", this);
    connect(UDPClient, &UdpSocket::DataArrival, this, &frmMainSub::UDPClient_DataArrival);
    connect(UDPClient, &UdpSocket::Error, this, &frmMainSub::UDPClient_Error);
    connect(UDPPlayerlist, &UdpSocket::DataArrival, this, &frmMainSub::UDPPlayerlist_DataArrival);
    connect(UDPPlayerlist, &UdpSocket::Error, this, &frmMainSub::UDPPlayerlist_Error);
    connect(UDPPlayerLogger, &UdpSocket::DataArrival, this, &frmMainSub::UDPPlayerLogger_DataArrival);
    connect(UDPIncidental, &UdpSocket::DataArrival, this, &frmMainSub::UDPIncidental_DataArrival);

    const struct {
        QTimer* timer;
        int interval;
    } timers[] = {
        {&tmrConnectProcess, 500},      {&tmrConsoleStatus, 1000},      {&tmrLoadSettings, 500},
        {&tmrPB_AutoSS, 500},           {&tmrPlayerlistPRefresh, 1000}, {&tmrPlayerlistPBRefresh, 1000},
        {&tmrPlayerLoggerEnable, 1000}, {&tmrIngameChat, 500},          {&tmrKickBanFail, 500},
        {&tmrNextMapNotify, 1000},      {&tmrExecuterSet, 1000},        {&tmrServerOverview, 0},
        {&tmrPingMeter, 1000}};
    for (const auto& t : timers)
        t.timer->setInterval(t.interval);

    buildControls();
    buildMenus();
    wireConsolePage();
    wireServerOverview();
    connect(&tmrLoadSettings, &QTimer::timeout, this, &frmMainSub::tmrLoadSettings_Timer);
    connect(&tmrConnectProcess, &QTimer::timeout, this, &frmMainSub::tmrConnectProcess_Timer);
    Form_Load();
}

frmMainSub::~frmMainSub() {
    unregisterWindow(this);
}

void frmMainSub::buildControls() {
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    root->setSpacing(10);
    auto* right = new QVBoxLayout;
    right->setSpacing(8);

    frameConnection = Named(new QGroupBox(tr("Connection")), "frameConnection");
    {
        auto* g = new QGridLayout(frameConnection);
        lblServerIP = label("lblServerIP", "IP Address:");
        lblServerPORT = label("lblServerPORT", "Port:");
        lblServerRCON = label("lblServerRCON", "Rcon Password:");
        lblCommunicationName = label("lblCommunicationName", "Name:");
        txtServerIP = Named(new QLineEdit, "txtServerIP");
        txtServerPORT = Named(new QLineEdit, "txtServerPORT");
        txtServerRCON = Named(new QLineEdit, "txtServerRCON");
        txtServerRCON->setEchoMode(QLineEdit::Password);
        txtServerNAME = Named(new QLineEdit, "txtServerNAME");
        int row = 0;
        for (auto [l, t] :
             {std::pair{lblServerIP, txtServerIP}, std::pair{lblServerPORT, txtServerPORT},
              std::pair{lblServerRCON, txtServerRCON}, std::pair{lblCommunicationName, txtServerNAME}}) {
            g->addWidget(l, row, 0);
            g->addWidget(t, row++, 1);
        }
    }
    frameACConnection = Named(new QGroupBox(tr("Connection")), "frameACConnection");
    {
        auto* g = new QGridLayout(frameACConnection);
        lblACServerIP = label("lblACServerIP", "IP Address:");
        lblACServerPORT = label("lblACServerPORT", "Port:");
        lblACServerNAME = label("lblACServerNAME", "Name:");
        txtACServerIP = Named(new QLineEdit, "txtACServerIP");
        txtACServerPORT = Named(new QLineEdit, "txtACServerPORT");
        txtACServerNAME = Named(new QLineEdit, "txtACServerNAME");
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
    frameACConnection->hide();

    frameServerOverview = Named(new QGroupBox(tr("Server Overview")), "frameServerOverview");
    {
        auto* v = new QVBoxLayout(frameServerOverview);
        picMaps = Named(new QLabel, "picMaps");
        picMaps->setFixedSize(192, 96);
        picMaps->setScaledContents(true);
        picMaps->setFrameShape(QFrame::StyledPanel);
        v->addWidget(picMaps, 0, Qt::AlignHCenter);
        lblGame = label("lblGame", "Not connected!");
        lblSOHostname = label("lblSOHostname", "...");
        lblCurrentMapStatus = label("lblCurrentMapStatus", "...");
        lblCurrentPlayersStatus = label("lblCurrentPlayersStatus", "Players: n/a");
        lblCurrentRankedStatus = label("lblCurrentRankedStatus", "");
        for (QLabel* l : {lblGame, lblSOHostname, lblCurrentMapStatus}) {
            l->setTextFormat(Qt::PlainText);
            v->addWidget(l);
        }
        auto* players = new QHBoxLayout;
        players->addWidget(lblCurrentPlayersStatus, 1);
        players->addWidget(lblCurrentRankedStatus);
        v->addLayout(players);
        auto* images = new QHBoxLayout;
        imgSO_Type = Named(new QLabel, "imgSO_Type");
        imgSO_AntiCheat = Named(new QLabel, "imgSO_AntiCheat");
        imgSO_Mods = Named(new QLabel, "imgSO_Mods");
        imgSO_Pure = Named(new QLabel, "imgSO_Pure");
        for (QLabel* l : {imgSO_Type, imgSO_AntiCheat, imgSO_Mods, imgSO_Pure})
            images->addWidget(l);
        images->addStretch(1);
        v->addLayout(images);
    }
    lblHostname = label("lblHostname", "");
    lblHostname->hide();

    pbConnectProcess = Named(new QProgressBar, "pbConnectProcess");
    pbConnectProcess->setRange(0, 12);
    pbConnectProcess->setValue(0);
    pbConnectProcess->setTextVisible(false);
    pbConnectRetryCount = Named(new QProgressBar, "pbConnectRetryCount");
    pbConnectRetryCount->setRange(0, 2);
    pbConnectRetryCount->hide();
    pbNextMapNotify = Named(new QProgressBar, "pbNextMapNotify");
    pbNextMapNotify->hide();

    right->addWidget(frameServerOverview);
    right->addWidget(pbConnectProcess);
    right->addWidget(frameConnection);
    right->addWidget(frameACConnection);
    right->addStretch(1);
    // 3255 twips, the designed width of the column.
    for (QWidget* w : std::initializer_list<QWidget*>{frameServerOverview, pbConnectProcess, frameConnection,
                                                      frameACConnection})
        w->setFixedWidth(217);

    ts1 = Named(new QTabWidget, "ts1");
    root->addWidget(ts1, 1);
    // On a short window the column scrolls rather than losing its lower part.
    auto* column = new QWidget;
    column->setObjectName("rightColumn");
    column->setLayout(right);
    right->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName("rightColumnScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(column);
    scroll->setFixedWidth(217 + scroll->verticalScrollBar()->sizeHint().width() + 4);
    root->addWidget(scroll);

    // 0 Console
    tcpConsole = Named(new QWidget, "tcpConsole");
    {
        auto* v = new QVBoxLayout(tcpConsole);
        txtConsole = Named(new QPlainTextEdit, "txtConsole");
        txtConsole->setReadOnly(true);
        txtConsole->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // However long a session runs, the oldest lines go first.
        txtConsole->setMaximumBlockCount(20000);
        v->addWidget(txtConsole, 1);
        cbCommand = Named(new QComboBox, "cbCommand");
        cbCommand->setEditable(true);
        cbCommand->setInsertPolicy(QComboBox::NoInsert);
        v->addWidget(cbCommand);
        auto* h = new QHBoxLayout;
        cmdConsoleClear = button("cmdConsoleClear", "Clear");
        cmdStatus = button("cmdStatus", "Status");
        cmdServerInfo = button("cmdServerInfo", "Server Info");
        cmdSystemInfo = button("cmdSystemInfo", "System Info");
        cmdTeamstatus = button("cmdTeamstatus", "Teamstatus");
        h->addWidget(cmdConsoleClear);
        h->addStretch(1);
        for (QPushButton* b : {cmdSystemInfo, cmdServerInfo, cmdStatus, cmdTeamstatus})
            h->addWidget(b);
        v->addLayout(h);
    }
    ts1->addTab(tcpConsole, tr("Console"));

    // 1 Ingame Chat
    tcpIngameChat = Named(new QWidget, "tcpIngameChat");
    {
        auto* v = new QVBoxLayout(tcpIngameChat);
        txtIngameChat = Named(new QPlainTextEdit, "txtIngameChat");
        txtIngameChat->setReadOnly(true);
        txtIngameChat->setMaximumBlockCount(20000);
        v->addWidget(txtIngameChat, 1);
        cbCommunicationSay = Named(new QComboBox, "cbCommunicationSay");
        cbCommunicationSay->setEditable(true);
        cbCommunicationSay->setInsertPolicy(QComboBox::NoInsert);
        v->addWidget(cbCommunicationSay);
        auto* h = new QHBoxLayout;
        cmdIngameChatClear = button("cmdIngameChatClear", "Clear");
        cmdCommunicationAdd = button("cmdCommunicationAdd", "Add");
        cmdCommunicationSend = button("cmdCommunicationSend", "Send");
        h->addWidget(cmdIngameChatClear);
        h->addStretch(1);
        h->addWidget(cmdCommunicationAdd);
        h->addWidget(cmdCommunicationSend);
        v->addLayout(h);
    }
    ts1->addTab(tcpIngameChat, tr("Ingame Chat"));

    // 2 Playerlists
    tcpPlayerlist = Named(new QWidget, "tcpPlayerlist");
    {
        auto* v = new QVBoxLayout(tcpPlayerlist);
        tsPlayerlist = Named(new QTabWidget, "tsPlayerlist");
        v->addWidget(tsPlayerlist);
        auto* status = new QWidget;
        auto* sv = new QVBoxLayout(status);
        lvPlayerlistP = listView("lvPlayerlistP");
        sv->addWidget(lvPlayerlistP, 1);
        auto* sh = new QHBoxLayout;
        cmdPlayerlistPGetInfo = button("cmdPlayerlistPGetInfo", "Refresh");
        ckPlayerlistPRefresh = Named(new QCheckBox(tr("Auto refresh")), "ckPlayerlistPRefresh");
        txtPlayerlistPRefresh = Named(new QLineEdit("30"), "txtPlayerlistPRefresh");
        txtPlayerlistPDelay = Named(new QLineEdit("3"), "txtPlayerlistPDelay");
        pbPlayerlistPRefresh = Named(new QProgressBar, "pbPlayerlistPRefresh");
        pbPlayerlistPRefresh->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{cmdPlayerlistPGetInfo, ckPlayerlistPRefresh,
                                                          txtPlayerlistPRefresh, pbPlayerlistPRefresh,
                                                          txtPlayerlistPDelay})
            sh->addWidget(w);
        sv->addLayout(sh);
        tsPlayerlist->addTab(status, tr("Status"));

        auto* pb = new QWidget;
        auto* pv = new QVBoxLayout(pb);
        lvPlayerlistPB = listView("lvPlayerlistPB");
        pv->addWidget(lvPlayerlistPB, 1);
        auto* ph = new QHBoxLayout;
        cmdPlayerlistPBGetInfo = button("cmdPlayerlistPBGetInfo", "Refresh");
        ckPlayerlistPBRefresh = Named(new QCheckBox(tr("Auto refresh")), "ckPlayerlistPBRefresh");
        txtPlayerlistPBRefresh = Named(new QLineEdit("30"), "txtPlayerlistPBRefresh");
        pbPlayerlistPBRefresh = Named(new QProgressBar, "pbPlayerlistPBRefresh");
        pbPlayerlistPBRefresh->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{cmdPlayerlistPBGetInfo, ckPlayerlistPBRefresh,
                                                          txtPlayerlistPBRefresh, pbPlayerlistPBRefresh})
            ph->addWidget(w);
        pv->addLayout(ph);
        tsPlayerlist->addTab(pb, tr("Punkbuster"));

        ucManualClientManagement1 = Named(new QWidget, "ucManualClientManagement1");
        tsPlayerlist->addTab(ucManualClientManagement1, tr("Manual"));
    }
    ts1->addTab(tcpPlayerlist, tr("Playerlists"));

    // 3 History
    tcpHistory = Named(new QWidget, "tcpHistory");
    {
        auto* v = new QVBoxLayout(tcpHistory);
        tsHistory = Named(new QTabWidget, "tsHistory");
        v->addWidget(tsHistory);
        auto page = [&](QTreeWidget* lv, std::initializer_list<QPushButton*> buttons,
                        const QString& caption) {
            auto* w = new QWidget;
            auto* pv = new QVBoxLayout(w);
            pv->addWidget(lv, 1);
            auto* h = new QHBoxLayout;
            h->addStretch(1);
            for (QPushButton* b : buttons)
                h->addWidget(b);
            pv->addLayout(h);
            tsHistory->addTab(w, caption);
        };
        lvKickCenter = listView("lvKickCenter");
        lvPunkBuster = listView("lvPunkBuster");
        lvIngameChat = listView("lvIngameChat");
        cmdClearAllKC = button("cmdClearAllKC", "Clear all");
        cmdDeleteKC = button("cmdDeleteKC", "Delete");
        cmdUnbanKC = button("cmdUnbanKC", "Unban");
        cmdClearAllPB = button("cmdClearAllPB", "Clear all");
        cmdDeletePB = button("cmdDeletePB", "Delete");
        cmdClearAllIC = button("cmdClearAllIC", "Clear all");
        cmdDeleteIC = button("cmdDeleteIC", "Delete");
        page(lvKickCenter, {cmdUnbanKC, cmdDeleteKC, cmdClearAllKC}, tr("Kick Center"));
        page(lvPunkBuster, {cmdDeletePB, cmdClearAllPB}, tr("Punkbuster"));
        page(lvIngameChat, {cmdDeleteIC, cmdClearAllIC}, tr("Ingame Chat"));
    }
    ts1->addTab(tcpHistory, tr("History"));

    // 4 Logger
    tcpStatusLogger = Named(new QWidget, "tcpStatusLogger");
    {
        auto* v = new QVBoxLayout(tcpStatusLogger);
        pbPlayerLoggerEnable = Named(new QProgressBar, "pbPlayerLoggerEnable");
        ckPlayerLoggerLogPB = Named(new QCheckBox(tr("Log Punkbuster list")), "ckPlayerLoggerLogPB");
        ckPlayerLoggerLogIngameChat =
            Named(new QCheckBox(tr("Log Ingame Chat")), "ckPlayerLoggerLogIngameChat");
        v->addWidget(ckPlayerLoggerLogPB);
        v->addWidget(ckPlayerLoggerLogIngameChat);
        lblPlayerLoggerLogIngameChatState = label("lblPlayerLoggerLogIngameChatState", "");
        v->addWidget(pbPlayerLoggerEnable);
        v->addWidget(lblPlayerLoggerLogIngameChatState);
        v->addStretch(1);
    }
    ts1->addTab(tcpStatusLogger, tr("Logger"));

    // 5 Messaging Center
    tcpTeamStatus = Named(new QWidget, "tcpTeamStatus");
    {
        auto* v = new QVBoxLayout(tcpTeamStatus);
        ucMessagingCenter = Named(new QWidget, "ucMessagingCenter");
        v->addWidget(ucMessagingCenter, 1);
    }
    ts1->addTab(tcpTeamStatus, tr("Messaging Center"));

    // 6 Team Status
    TabControlPage1 = Named(new QWidget, "TabControlPage1");
    {
        auto* v = new QVBoxLayout(TabControlPage1);
        lvTeamStatus = listView("lvTeamStatus");
        v->addWidget(lvTeamStatus, 1);
        auto* h = new QHBoxLayout;
        cmdGetTeamStatus = button("cmdGetTeamStatus", "Refresh");
        cmdTeamStatusOptions = button("cmdTeamStatusOptions", "Options");
        h->addWidget(cmdGetTeamStatus);
        h->addWidget(cmdTeamStatusOptions);
        h->addStretch(1);
        v->addLayout(h);
    }
    ts1->addTab(TabControlPage1, tr("Team Status"));

    for (QTreeWidget* lv :
         {lvKickCenter, lvPunkBuster, lvIngameChat, lvTeamStatus, lvPlayerlistP, lvPlayerlistPB})
        lv->installEventFilter(this);
    txtServerIP->installEventFilter(this);
    txtServerPORT->installEventFilter(this);
    connect(ts1, &QTabWidget::currentChanged, this, &frmMainSub::ts1_Change);
    connect(txtACServerNAME, &QLineEdit::textChanged, this, &frmMainSub::txtACServerNAME_Change);
    connect(cmdPlayerlistPBGetInfo, &QPushButton::clicked, this, &frmMainSub::cmdPlayerlistPBGetInfo_Click);
}

// ---- Fields ---------------------------------------------------------------

bool frmMainSub::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        if (auto* lv = qobject_cast<QTreeWidget*>(watched)) applyColumnProportions(lv);
    }
    if (event->type() == QEvent::KeyPress && (watched == txtServerIP || watched == txtServerPORT)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only keys that type a character are filtered; Backspace passes.
        if (key->key() != Qt::Key_Backspace && !text.isEmpty() && text.at(0).isPrint()) {
            for (QChar c : text)
                if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.')) return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmMainSub::ts1_Change(int index) {
    QPlainTextEdit* text = index == 0 ? txtConsole : index == 1 ? txtIngameChat : nullptr;
    if (!text) return;
    text->moveCursor(QTextCursor::End);
    text->ensureCursorVisible();
}

void frmMainSub::txtACServerNAME_Change(const QString& text) {
    if (lblProfile.isEmpty()) return;
    modINIFile::WriteIniValue(App::File("ProfilesAC/" + lblProfile + ".ini"), lblProfile, "Name", text);
}

// ---- Helpers ----------------------------------------------------------------

QString frmMainSub::ProfileFolder() const {
    if (lblProfile.isEmpty()) return {};
    return App::File((ckACEnabled == 1 ? QStringLiteral("ProfilesAC/") : QStringLiteral("Profiles/")) +
                     lblProfile);
}

QString frmMainSub::ServerAddress() const {
    return ckACEnabled == 1 ? txtACServerIP->text() : txtServerIP->text();
}

QString frmMainSub::ServerPortText() const {
    return ckACEnabled == 1 ? txtACServerPORT->text() : txtServerPORT->text();
}

QString frmMainSub::RconPassword() const {
    return ckACEnabled == 1 ? lblACRcon : txtServerRCON->text();
}

void frmMainSub::AppendConsole(const QString& text) {
    // The console shows lines; CR LF and the CR of a CR CR LF end one line.
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.remove(QLatin1Char('\r'));
    QTextCursor cursor(txtConsole->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(shown);
    txtConsole->moveCursor(QTextCursor::End);
}

void frmMainSub::showNotConnected() {
    Prompt::MsgBox(
        modMultiLanguage::Text("StatusMessages", "NotConnectedError", "You are not connected to the server!"),
        Prompt::Buttons::Ok, Prompt::Icon::Warning,
        modMultiLanguage::Text("StatusMessages", "NotConnectedError2", "Not connected"));
}

// Applies the Admin Control filter for an Admin Control window; shows the
// refusal the sender calls for. True when the command may go out.
bool frmMainSub::passesFilter(const QString& command, int sender) {
    if (ckACEnabled != 1) return true;
    const AdminControl::Sender which = sender == kList         ? AdminControl::Sender::List
                                       : sender == kIncidental ? AdminControl::Sender::Incidental
                                       : sender == kFunction   ? AdminControl::Sender::FunctionPreCheck
                                                               : AdminControl::Sender::Command;
    const AdminControl::Decision d =
        AdminControl::Check(AdminControl::AllowedPrefixes(lstACFileContent), command, which, Tag);
    switch (d.verdict) {
    case AdminControl::Verdict::Admit:
        return true;
    case AdminControl::Verdict::Drop:
        return false;
    case AdminControl::Verdict::PasswordCommand:
        Prompt::MsgBox(AdminControl::PasswordCommandText(d.passwordName), Prompt::Buttons::Ok,
                       Prompt::Icon::Critical, App::ProductName);
        return false;
    case AdminControl::Verdict::Permission:
        Prompt::MsgBox(AdminControl::PermissionText(command), Prompt::Buttons::Ok, Prompt::Icon::Critical,
                       App::ProductName);
        return false;
    }
    return false;
}

// ---- Sending ----------------------------------------------------------------

void frmMainSub::SendCommand(const QString& CMD) {
    if (tmrConnectProcess.isActive()) return;
    if (UDPClient->State() == 0) {
        DialogRegistry::Close(QStringLiteral("frmDialogGeneral"));
        return;
    }
    if (!passesFilter(CMD, kCommand)) return;
    if (!UDPClient->SendData(Rcon::BuildDatagram(RconPassword(), CMD, Rcon::FormForGame(Tag)))) {
        if (ckACEnabled == 1)
            Prompt::MsgBox(AdminControl::PermissionText(CMD), Prompt::Buttons::Ok, Prompt::Icon::Critical,
                           App::ProductName);
        return;
    }
    AppendConsole(Rcon::CommandEcho(CMD, QTime::currentTime()));
}

void frmMainSub::SendForConnection(const QString& CMD) {
    // The connect process asks bare variables, which pass as they are. From
    // an Admin Control window anything else goes through the filter.
    if (ckACEnabled == 1) {
        static const QRegularExpression notBare(QStringLiteral("[\\s;]"));
        const QString t = CMD.trimmed();
        const bool bareQuery = !t.isEmpty() && !t.contains(notBare) &&
                               t.compare(QLatin1String("rcon_password"), Qt::CaseInsensitive) != 0 &&
                               t.compare(QLatin1String("rconpassword"), Qt::CaseInsensitive) != 0;
        if (!bareQuery && !passesFilter(CMD, kCommand)) return;
    }
    UDPClient->SendData(Rcon::BuildDatagram(RconPassword(), CMD, Rcon::FormForGame(lblGameTag)));
    AppendConsole(Rcon::CommandEcho(CMD, QTime::currentTime()));
}

void frmMainSub::SendForPlayerlist(const QString& CMD) {
    if (tmrConnectProcess.isActive()) return;
    if (UDPClient->State() == 0) {
        showNotConnected();
        return;
    }
    if (!passesFilter(CMD, kList)) return;
    UDPPlayerlist->SendData(Rcon::BuildDatagram(RconPassword(), CMD, Rcon::FormForGame(Tag)));
}

void frmMainSub::SendForPlayerLogger(const QString& CMD) {
    if (tmrConnectProcess.isActive()) return;
    if (UDPClient->State() == 0) {
        showNotConnected();
        return;
    }
    if (!passesFilter(CMD, kList)) return;
    // The logger speaks the detected game's form, so cod7 servers answer it too.
    UDPPlayerLogger->SendData(Rcon::BuildDatagram(RconPassword(), CMD, Rcon::FormForGame(Tag)));
}

void frmMainSub::SendIncidental(const QString& command) {
    UDPIncidental->Close();
    UDPIncidental->RemoteHost = ServerAddress();
    bool ok = false;
    const uint port = ServerPortText().trimmed().toUInt(&ok);
    if (!ok || port == 0 || port > 65535) return;
    UDPIncidental->RemotePort = quint16(port);
    UDPIncidental->Connect();
    if (UDPClient->State() == 0) {
        showNotConnected();
        return;
    }
    if (!passesFilter(command, kIncidental)) return;
    UDPIncidental->SendData(Rcon::BuildDatagram(RconPassword(), command, Rcon::Form::Rcon));
}

void frmMainSub::SendFunction(const QString& sSendFunction, const QString& sFunctionText) {
    if (!passesFilter(sSendFunction, kFunction)) return;
    if (Preferences::IsOn(Preferences::IngameMess)) {
        SendCommand(sSendFunction);
        return;
    }
    QString say = QStringLiteral("Say \"");
    if (!Preferences::IsOn(Preferences::IngameMessOnChange))
        say += QStringLiteral("^7%1 %2 ^4||^7 ").arg(App::ShortName, App::Version);
    else
        say += QStringLiteral("^4||^7 ");
    say += sFunctionText + QStringLiteral(" by ^4") +
           (ckACEnabled == 1 ? txtACServerNAME : txtServerNAME)->text() + QLatin1Char('"');
    SendCommand(say);
    QPointer<frmMainSub> self(this);
    modDoEvent::WaitSeconds(2);
    if (self) self->SendCommand(sSendFunction);
}

// ---- Receiving --------------------------------------------------------------

void frmMainSub::UDPClient_DataArrival(const QByteArray& datagram) {
    const bool strip = ckColorNames || Preferences::IsOn(Preferences::ConsoleColorNames);
    const Rcon::ConsoleReply reply = Rcon::CleanConsoleReply(datagram, strip);
    AppendConsole(reply.console);
    appendBounded(txtConsoleCommands, reply.buffer);
}

void frmMainSub::UDPClient_Error(int number) {
    if (number == UdpSocket::ErrConnectionReset) ConnectionLost();
}

void frmMainSub::UDPPlayerlist_DataArrival(const QByteArray& datagram) {
    appendBounded(sPlayerlistBuffer, Rcon::CleanPlayerlistReply(datagram));
}

void frmMainSub::UDPPlayerlist_Error() {
    lvPlayerlistP->setEnabled(true);
    cmdPlayerlistPGetInfo->setEnabled(true);
}

void frmMainSub::UDPPlayerLogger_DataArrival(const QByteArray& datagram) {
    const QString text = Rcon::CleanLoggerReply(datagram);
    appendBounded(sLoggerStatusBuffer, text);
    appendBounded(sLoggerPBBuffer, text);
}

void frmMainSub::UDPIncidental_DataArrival(const QByteArray& datagram) {
    appendBounded(sIncidentalBuffer, Rcon::CleanIncidentalReply(datagram));
}

// ---- Connection -------------------------------------------------------------

void frmMainSub::ExitVantor() {
    // Every exit ends the same way: all server windows close (each stopping
    // its chat client) and the main window's state is saved.
    CHATLETShutDown();
    if (isSignalConnected(QMetaMethod::fromSignal(&frmMainSub::exitRequested)))
        emit exitRequested();
    else
        QCoreApplication::quit();
}

void frmMainSub::JoinServer() {}
