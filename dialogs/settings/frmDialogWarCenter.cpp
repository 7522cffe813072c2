/*
 * Builds a dialog with one page for search and destroy and one for team deathmatch, and sends the
 * chosen war setup to the server step by step. Each page is described by a Setup and driven
 * through a Run, which ties it to its timer, counter, button, map box and current job. A click on
 * the set button goes to start, which checks the fields and creates a WarSetupRun; the timer then
 * ticks that job through step until ended clears the Run. The two pages share one window and one
 * game, and just one job may run at a time.
 */
#include "dialogs/settings/frmDialogWarCenter.h"

#include "core/Games.h"
#include "core/modMultiLanguage.h"
#include "dialogs/maps/MapCommands.h"
#include "platform/Prompt.h"
#include "server/connection/model/ServerConnection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace WarSetups;

namespace {

// Milliseconds between two ticks of a run; both timers use it.
constexpr int kStepInterval = 700;

// Reads each byte as one character, so the texts in the setups have to stay within Latin-1; UTF-8
// beyond ASCII would come out garbled.
QString latin(const char* text) {
    return QLatin1String(text);
}

QLabel* label(const char* name, const char* caption, QWidget* parent) {
    auto* l = new QLabel(latin(caption), parent);
    l->setObjectName(latin(name));
    return l;
}

// The text a field check or a step reads: a box's text, the map picked.
QString textOf(const QWidget* control) {
    // qobject_cast gives null for a null control too, so a name that was not found reads as empty
    // text.
    if (auto* e = qobject_cast<const QLineEdit*>(control)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(control)) return c->currentText();
    return {};
}

void error(const QString& text) {
    Prompt::MsgBox(text, Prompt::Buttons::Ok, Prompt::Icon::Critical);
}

void notice(const QString& text) {
    Prompt::MsgBox(text, Prompt::Buttons::Ok, Prompt::Icon::Information);
}

} // namespace

frmDialogWarCenter::frmDialogWarCenter(QWidget* parent)
    : QDialog(parent), sd_{SearchAndDestroy(), tmrSetSD, pb1, cmdSetSD, cbMap1}, tdm_{TeamDeathmatch(),
                                                                                      tmrSetTDM, pbTDM,
                                                                                      cmdSetTDM, cbMap2} {
    setObjectName(QStringLiteral("frmDialogWarCenter"));
    setWindowTitle(QStringLiteral("War Configuration"));
    setModal(true);
    // Taken once, on opening: the dialog keeps to this window even if another becomes active
    // later.
    window_ = ServerWindows::Active();
    const ServerConnection* connection = window_.Connection();
    game_ = connection ? connection->Game() : QString(Games::kNotConnected);

    tc1 = new QTabWidget(this);
    tc1->setObjectName(QStringLiteral("tc1"));
    for (Run* run : {&sd_, &tdm_})
        tc1->addTab(buildPage(*run), latin(run->setup.caption));
    // Looked up by name because a Run has no place for this button. It works only after addTab,
    // which makes the page a descendant of the dialog that findChild searches.
    cmdGetMapsSD = ControlAs<QPushButton>(latin(sd_.setup.getMaps));
    cmdGetMapsTDM = ControlAs<QPushButton>(latin(tdm_.setup.getMaps));

    cmdCancel = new QPushButton(QStringLiteral("Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Push buttons in a dialog are auto-default, so Enter in a text field could press one. The
    // buttons on the pages switch this off as well.
    cmdCancel->setAutoDefault(false);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tc1);
    layout->addLayout(buttons);

    for (QTimer* timer : {&tmrSetSD, &tmrSetTDM})
        timer->setInterval(kStepInterval);
    connect(&tmrSetSD, &QTimer::timeout, this, &frmDialogWarCenter::tmrSetSD_Timer);
    connect(&tmrSetTDM, &QTimer::timeout, this, &frmDialogWarCenter::tmrSetTDM_Timer);
    connect(cmdSetSD, &QPushButton::clicked, this, &frmDialogWarCenter::cmdSetSD_Click);
    connect(cmdSetTDM, &QPushButton::clicked, this, &frmDialogWarCenter::cmdSetTDM_Click);
    connect(cmdGetMapsSD, &QPushButton::clicked, this, &frmDialogWarCenter::cmdGetMapsSD_Click);
    connect(cmdGetMapsTDM, &QPushButton::clicked, this, &frmDialogWarCenter::cmdGetMapsTDM_Click);

    modMultiLanguage::ApplyLanguage(this);
    addMaps(cbMap1, Maps(game_));
    addMaps(cbMap2, Maps(game_));
    // A combo box selects its first item when it is filled. Taking that back leaves the text
    // empty, so that a field check on the box can tell that no map was picked.
    cbMap1->setCurrentIndex(-1);
    cbMap2->setCurrentIndex(-1);
}

frmDialogWarCenter::~frmDialogWarCenter() {
    // A run still going ends here, while the timers it is told of are there.
    for (Run* run : {&sd_, &tdm_})
        if (WarSetupRun* job = run->job) {
            // Cuts the job off from the dialog before it is dropped, so that its end no longer
            // calls ended on an object being destroyed.
            disconnect(job, nullptr, this, nullptr);
            job->Drop();
        }
}

// Fills cbMap1 or cbMap2 and the matching set button although the Run is const: mapBox and
// setButton are references to those members. The page has no parent until addTab takes it over.
QWidget* frmDialogWarCenter::buildPage(const Run& run) {
    const Setup& s = run.setup;
    auto* page = new QWidget;
    page->setObjectName(latin(s.page));

    // The first map and the password.
    auto* top = new QGridLayout;
    run.mapBox = new QComboBox(page);
    run.mapBox->setObjectName(latin(s.mapBox));
    run.mapBox->setEditable(false);
    run.mapBox->setMinimumContentsLength(18);
    run.mapBox->setMaxVisibleItems(20);
    auto* mapLabel = label(s.mapLabel, "1st map:", page);
    mapLabel->setBuddy(run.mapBox);
    auto* getMaps = new QPushButton(QStringLiteral("Get maps!"), page);
    getMaps->setObjectName(latin(s.getMaps));
    getMaps->setAutoDefault(false);
    top->addWidget(mapLabel, 0, 0);
    top->addWidget(run.mapBox, 0, 1);
    top->addWidget(getMaps, 0, 2);

    // The limits in their group; the password above it.
    auto* parameters = new QGroupBox(QStringLiteral("Parameters"), page);
    parameters->setObjectName(latin(s.parameters));
    auto* limits = new QGridLayout(parameters);
    // Row 0 holds the map, so the fields outside the group start below it.
    int topRow = 1;
    for (const Field& f : s.fields) {
        QWidget* owner = f.parameter ? static_cast<QWidget*>(parameters) : page;
        auto* edit = new QLineEdit(latin(f.opening), owner);
        edit->setObjectName(latin(f.control));
        QLabel* l = label(f.label, f.caption, owner);
        l->setBuddy(edit);
        if (f.parameter) {
            // Read once for both widgets, because adding the label raises the count. With a count
            // of 3, label and box both go into row 3 and the next field into row 4.
            const int row = limits->rowCount();
            limits->addWidget(l, row, 0);
            limits->addWidget(edit, row, 1);
        } else {
            top->addWidget(l, topRow, 0);
            top->addWidget(edit, topRow, 1);
            ++topRow;
        }
    }
    // The row past the last one takes the spare height and keeps the fields together at the top.
    limits->setRowStretch(limits->rowCount(), 1);

    auto* options = new QVBoxLayout;
    for (const CheckBox& c : s.checkBoxes) {
        auto* box = new QCheckBox(latin(c.caption), page);
        box->setObjectName(latin(c.control));
        box->setChecked(c.opening);
        // A weapon the game lacks is not offered; its run sends nothing of it.
        box->setVisible(ForGame(c.games, game_));
        options->addWidget(box);
    }
    options->addStretch(1);

    // What every run sets the same way.
    auto* fixed = new QVBoxLayout;
    for (const FixedLabel& f : FixedLabels()) {
        const QByteArray name = QByteArray(s.labelPrefix) + f.suffix;
        fixed->addWidget(label(name.constData(), f.caption, page));
    }
    fixed->addStretch(1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(parameters, 3);
    middle->addSpacing(12);
    middle->addLayout(options, 3);
    middle->addSpacing(12);
    middle->addLayout(fixed, 2);

    run.setButton = new QPushButton(latin(s.setCaption), page);
    run.setButton->setObjectName(latin(s.setButton));
    run.setButton->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(run.setButton);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    return page;
}

// Searches all levels below the dialog, so a control name must be unique across both pages. Gives
// null for an unknown name.
QWidget* frmDialogWarCenter::Control(const QString& name) const {
    return findChild<QWidget*>(name);
}

// Adds to what is there and skips names already present. The comparison is exact and heeds case,
// so two spellings of one map would both be listed.
void frmDialogWarCenter::addMaps(QComboBox* box, const QStringList& maps) {
    for (const QString& map : maps)
        if (box->findText(map, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) box->addItem(map);
}

void frmDialogWarCenter::getMaps(Run& run) {
    const MapDialogs::Parameters* p = MapParameters(game_);
    if (!p || !p->listingCommand) {
        notice(QStringLiteral("Get maps! lists the maps of Call of Duty, United Offensive and Call of Duty 2 "
                              "servers only."));
        return;
    }
    ServerConnection* connection = window_.Connection();
    if (!connection) {
        notice(QStringLiteral("The server window is gone: its maps were not asked for."));
        return;
    }
    // Quietly: the listing does not show in the console. A listing still
    // awaited goes with its owner.
    delete run.listing.data();
    // This object owns the request. As a child of the dialog it goes when the dialog does, and the
    // request with it.
    run.listing = new QObject(this);
    RconRequest r;
    r.command = latin(p->listingCommand);
    r.query = true;
    r.owner = run.listing;
    r.conversation = connection->Conversation();
    // A pointer is captured because capturing `run` by value would copy the Run. It points at sd_
    // or tdm_, which live as long as the dialog.
    Run* listed = &run;
    connect(connection->Ask(r), &AskedRequest::ended, this, [this, listed](const RconReply& reply) {
        switch (reply.sent) {
        case RconSent::Yes:
            // Sent does not mean answered: without an answer the list stays as it was.
            if (reply.answered) addListedMaps(*listed, reply.text);
            break;
        case RconSent::Refused: // the filter has said so
            break;
        case RconSent::NotConnected:
            notice(QStringLiteral("Not connected: the server's maps were not asked for."));
            break;
        case RconSent::Failed:
            if (reply.leftAt.isNull())
                notice(QStringLiteral("The request for the server's maps could not be sent."));
            break;
        }
    });
}

void frmDialogWarCenter::addListedMaps(Run& run, const QString& reply) {
    // A name comes once.
    const MapDialogs::Parameters* p = MapParameters(game_);
    if (!p) return;
    addMaps(run.mapBox, MapDialogs::ListedMaps(reply, latin(p->listingSuffix)));
}

void frmDialogWarCenter::cmdGetMapsSD_Click() {
    getMaps(sd_);
}

void frmDialogWarCenter::cmdGetMapsTDM_Click() {
    getMaps(tdm_);
}

void frmDialogWarCenter::cmdSetSD_Click() {
    start(sd_);
}

void frmDialogWarCenter::cmdSetTDM_Click() {
    start(tdm_);
}

void frmDialogWarCenter::tmrSetSD_Timer() {
    step(sd_);
}

void frmDialogWarCenter::tmrSetTDM_Timer() {
    step(tdm_);
}

// Covers both pages, so a run on one also blocks the other.
bool frmDialogWarCenter::Running() const {
    return sd_.job || tdm_.job;
}

// Gives the message of the first fault, or an empty string if the run may start. Empty fields come
// first, so their own message wins over the one about digits. The checks go through all steps of
// the setup, not just those StepsFor picks for the game.
QString frmDialogWarCenter::fault(const Run& run) const {
    for (const FieldCheck& check : run.setup.fieldChecks)
        if (textOf(Control(latin(check.control))).isEmpty()) return latin(check.message);
    // The password goes out between double quotes, so that one with blanks
    // reaches the players whole; a quote of its own would end it early.
    for (const Step& s : run.setup.steps)
        if (s.value == Value::Quoted && !PasswordSendable(textOf(Control(latin(s.control)))))
            return QStringLiteral("The password must not contain a double quote (\")!");
    // The limits stand bare in their commands: anything but digits could
    // end the command and start another.
    for (const Step& s : run.setup.steps)
        if (s.value == Value::Text && !WholeNumber(textOf(Control(latin(s.control)))))
            return WholeNumberText(run.setup, s.control);
    return {};
}

void frmDialogWarCenter::start(Run& run) {
    if (Running()) return;
    if (const QString text = fault(run); !text.isEmpty()) {
        error(text);
        return;
    }
    // Without the server window there is nothing to send to.
    ServerConnection* connection = window_.Connection();
    if (!connection) return;
    run.counter = 0;
    auto* job = new WarSetupRun(*connection, this, StepsFor(run.setup, game_), *this);
    run.job = job;
    Run* ran = &run;
    connect(job, &RconAction::ended, this, [this, ran] { ended(*ran); });
    refreshSetButtons();
    run.timer.start();
    // Comes last because the job might end at once: ended must find the timer running to stop it,
    // and a timer started afterwards would tick on without a job.
    job->Start();
}

// Reads the controls at the time of the call. A check box gives 1 or 0, and 0 also if it is not
// found. Quoted text is returned without its quotes.
QString frmDialogWarCenter::ValueOf(const Step& s) const {
    switch (s.value) {
    case Value::None:
    case Value::Announcement:
        return {};
    case Value::Check: {
        auto* box = ControlAs<QCheckBox>(latin(s.control));
        return box && box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
    case Value::Text:
    case Value::Quoted:
    case Value::MapChoice:
        return textOf(Control(latin(s.control)));
    }
    return {};
}

void frmDialogWarCenter::step(Run& run) {
    if (!run.job) return;
    // A tick can end the job and delete it, so it is watched by a QPointer. The counter is then
    // left alone, since ended has already set it back to 0.
    QPointer<WarSetupRun> job = run.job;
    job->Tick();
    if (job && job->Running()) run.counter = job->Sent();
}

void frmDialogWarCenter::ended(Run& run) {
    run.timer.stop();
    run.counter = 0;
    // Must be cleared before the buttons are refreshed, because Running looks at this pointer.
    run.job = nullptr;
    refreshSetButtons();
}

void frmDialogWarCenter::refreshSetButtons() {
    const bool idle = !Running();
    cmdSetSD->setEnabled(idle);
    cmdSetTDM->setEnabled(idle);
}

// Close and Escape both arrive here through reject. The destructor covers a dialog that is
// destroyed without being closed.
void frmDialogWarCenter::done(int result) {
    // The rest of a run is never sent once the window closes.
    for (Run* run : {&sd_, &tdm_})
        if (run->job) run->job->Drop();
    QDialog::done(result);
}
