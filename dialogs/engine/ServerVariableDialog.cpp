#include "dialogs/engine/ServerVariableDialog.h"

#include "core/Games.h"
#include "core/Preferences.h"
#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "dialogs/engine/modSaveLoadForms.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "platform/UdpSocket.h"
#include "server/connection/AdminControlFilter.h"
#include "server/connection/RconProtocol.h"
#include "server/connection/ReplyBuffer.h"
#include "server/connection/ServerConnection.h"
#include "server/frmMainSub.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace ServerVariables;
using modFormControls::Named;

namespace {

constexpr int kSendMs = 600;

// Where the values of a dialog that has not read the server come from.
const QString kNotReadYet = QStringLiteral(
    "Not read from the server yet: these are the dialog's starting values. Retrieve reads the server's.");
const QString kStartingValues =
    QStringLiteral("Not read from the server: these are the dialog's starting values.");
// The ground of a number box that holds no number at Apply.
const QColor kNotNumberRed(192, 0, 0);

QString latin(const char* text) {
    return QString::fromLatin1(text ? text : "");
}

// The label of a text box, slider or radio group: "lbl" and the control's
// name after its prefix ("txtSlots" -> "lblSlots"), unless the row names it.
QString labelName(const Setting& row) {
    if (row.labelName) return latin(row.labelName);
    const QString control = latin(row.control);
    qsizetype i = 0;
    while (i < control.size() && control[i].isLower())
        ++i;
    return QStringLiteral("lbl") + control.mid(i);
}

QLabel* newLabel(const QString& name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Shows what the dialog has to say below its pages: the whole text up to a
// few lines, a longer one scrolls; nothing at all when there is nothing.
void showState(QLabel* label, const QWidget* widthOf, const QString& text) {
    label->setText(text);
    auto* area =
        qobject_cast<QScrollArea*>(label->parentWidget() ? label->parentWidget()->parentWidget() : nullptr);
    if (!area) return;
    area->setVisible(!text.isEmpty());
    const int most = 4 * label->fontMetrics().lineSpacing() + 4;
    area->setFixedHeight(std::min(most, label->heightForWidth(std::max(100, widthOf->width())) + 4));
}

// Runs a call on every key pressed in a widget, also one that changes no
// text (an arrow key) or one a number box refuses; Tab only moves on to the
// next control.
class KeyWatch : public QObject {
public:
    KeyWatch(QWidget* target, std::function<void()> call) : QObject(target), call_(std::move(call)) {
        target->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* press = static_cast<QKeyEvent*>(event);
            if (press->key() != Qt::Key_Tab && press->key() != Qt::Key_Backtab) call_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> call_;
};

// A number box's paste, by key or from its menu: of the clipboard's text
// only the characters a number has go in ("2.5x" pastes "2.5"), as if
// typed; the box's validator then takes them or not. Text the program sets
// is left as it is.
class NumberPaste : public QObject {
public:
    explicit NumberPaste(QLineEdit* edit) : QObject(edit), edit_(edit) { edit->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            paste();
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            QMenu* menu = edit_->createStandardContextMenu();
            if (auto* pasteAction = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
                disconnect(pasteAction, &QAction::triggered, nullptr, nullptr);
                connect(pasteAction, &QAction::triggered, this, &NumberPaste::paste);
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void paste() {
        if (edit_->isReadOnly()) return;
        const QString kept = NumberCharacters(QGuiApplication::clipboard()->text());
        if (!kept.isEmpty()) edit_->insert(kept);
    }
    QLineEdit* edit_;
};

} // namespace

ServerVariableDialog::ServerVariableDialog(const Descriptor& d, frmMainSub* window, QWidget* parent)
    : QDialog(parent), descriptor(d), window_(window) {
    setObjectName(latin(d.form));
    setWindowTitle(latin(d.caption));
    buildFrame();
    buildPages();

    tmrGetServerInfo.setInterval(d.interval);
    tmrGetServerInfo.setSingleShot(true);
    tmrSendToServer.setInterval(kSendMs);
    // A coarse timer may fire a little early; old servers drop rcon that
    // comes closer than about 500 ms after the one before.
    tmrSendToServer.setTimerType(Qt::PreciseTimer);
    tmrSendToServer.setSingleShot(true);
    connect(&tmrGetServerInfo, &QTimer::timeout, this, &ServerVariableDialog::tmrGetServerInfo_Timer);
    connect(&tmrSendToServer, &QTimer::timeout, this, &ServerVariableDialog::tmrSendToServer_Timer);
    presetSpacing_.setInterval(kSendMs);
    presetSpacing_.setSingleShot(true);
    connect(&presetSpacing_, &QTimer::timeout, this, &ServerVariableDialog::endPreset);
    // The retrieval reads quietly from the window's server, with the colour
    // codes as printed: a text box shows and sends them back.
    channel_ = new ReplyBuffer(window ? window->connection : nullptr, this, RconRequest::Colours::Kept);
    // A window that goes away takes a step's datagram still waiting in the
    // queue with it, without a word: the retrieval ends there.
    if (window)
        connect(window->connection, &QObject::destroyed, this, [this] {
            if (retrieving_ && departing_) failRetrieval();
        });
    // What may send follows the console socket as it opens and closes.
    if (window)
        connect(window->UDPClient, &UdpSocket::StateChanged, this,
                &ServerVariableDialog::tmrCheckIfConnected_Timer);
    connect(cmdGetServerInfo, &QPushButton::clicked, this, &ServerVariableDialog::cmdGetServerInfo_Click);
    connect(cmdOK, &QPushButton::clicked, this, &ServerVariableDialog::cmdOK_Click);
    connect(cmdApply, &QPushButton::clicked, this, &ServerVariableDialog::cmdApply_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ServerVariableDialog::cmdCancel_Click);
    connect(mnuSave, &QAction::triggered, this, &ServerVariableDialog::mnuSave_Click);
    connect(mnuLoad, &QAction::triggered, this, &ServerVariableDialog::mnuLoad_Click);
}

ServerVariableDialog::~ServerVariableDialog() = default;

// ---- Building ------------------------------------------------------------------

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

    lblWindowTitle = newLabel(QStringLiteral("lblWindowTitle"), latin(descriptor.title));
    QFont big = lblWindowTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lblWindowTitle->setFont(big);
    v->addWidget(lblWindowTitle);

    tc1 = Named(new QTabWidget, descriptor.tabControl);
    tabs_.insert(tc1->objectName(), tc1);
    v->addWidget(tc1, 1);

    lblDialogState = newLabel(QStringLiteral("lblDialogState"), QString());
    lblDialogState->setWordWrap(true);
    // The line tells what happened; a language file has no text for it.
    lblDialogState->setProperty("langKeep", true);
    lblDialogState->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A long list of names unread scrolls within a few lines instead of
    // squeezing the pages above it.
    auto* stateArea = new QScrollArea;
    stateArea->setObjectName(QStringLiteral("stateArea"));
    stateArea->setFrameShape(QFrame::NoFrame);
    stateArea->setWidgetResizable(true);
    stateArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stateArea->setWidget(lblDialogState);
    stateArea->hide();
    v->addWidget(stateArea);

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

void ServerVariableDialog::buildPages() {
    for (const ServerVariables::Page& p : descriptor.pages) {
        const QString tabsName = p.tabs ? latin(p.tabs) : tc1->objectName();
        QTabWidget* tabs = tabs_.value(tabsName);
        if (!tabs) {
            // A tab control inside a page: it takes the page's next row.
            tabs = Named(new QTabWidget, p.tabs);
            tabs_.insert(tabsName, tabs);
            if (QWidget* host = pages_.value(latin(p.inPage))) {
                auto* grid = static_cast<QGridLayout*>(host->layout());
                grid->addWidget(tabs, grid->rowCount(), 0, 1, -1);
            }
        }
        auto* page = Named(new QWidget, p.name);
        auto* grid = new QGridLayout(page);
        grid->setColumnStretch(1, 1);
        pages_.insert(latin(p.name), page);
        tabs->addTab(page, latin(p.caption));
        addPresetBars(latin(p.name), grid);
    }
    for (const Setting& row : descriptor.settings)
        addSetting(row);
    linkTwins();
    order_ << cmdGetServerInfo << cmdOK << cmdCancel << cmdApply;
    for (QWidget* page : std::as_const(pages_)) {
        auto* grid = static_cast<QGridLayout*>(page->layout());
        grid->setRowStretch(grid->rowCount(), 1);
    }
    // A tab control inside a page takes the page's room, not the rows
    // below it.
    for (QTabWidget* tabs : std::as_const(tabs_)) {
        if (tabs == tc1 || !tabs->parentWidget()) continue;
        auto* grid = static_cast<QGridLayout*>(tabs->parentWidget()->layout());
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(tabs), &row, &column, &rowSpan, &columnSpan);
        grid->setRowStretch(grid->rowCount() - 1, 0);
        grid->setRowStretch(row, 1);
    }
}

void ServerVariableDialog::addSetting(const Setting& row) {
    QWidget* page = pages_.value(latin(row.page));
    if (!page) return;
    auto* grid = static_cast<QGridLayout*>(page->layout());
    // Each row starts a grid row; a row on the same line takes the next
    // free column of the row before.
    int r = grid->rowCount();
    int column = 0;
    if (row.sameLine && r > 0) {
        --r;
        column = grid->columnCount();
        while (column > 0 && !grid->itemAtPosition(r, column - 1))
            --column;
    }
    const QString name = latin(row.control);
    QWidget* control = nullptr;
    auto place = [&](QWidget* w) {
        if (row.sameLine)
            grid->addWidget(w, r, column);
        else
            grid->addWidget(w, r, 1);
    };
    auto labelled = [&](QWidget* w) {
        grid->addWidget(newLabel(labelName(row), latin(row.label)), r, 0);
        place(w);
    };

    switch (row.kind) {
    case Kind::Text: {
        auto* edit = Named(new QLineEdit(latin(row.startText)), row.control);
        if (row.secret) edit->setEchoMode(QLineEdit::Password);
        if (row.number) {
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(NumberPattern()), edit));
            new NumberPaste(edit);
            // A box marked for holding no number is plain again once its
            // text changes.
            connect(edit, &QLineEdit::textChanged, this, [edit] {
                if (!edit->property("notNumber").toBool()) return;
                edit->setProperty("notNumber", false);
                edit->setPalette(QPalette());
            });
        }
        labelled(edit);
        // A box's explanation goes under it.
        if (row.explain && !row.sameLine) {
            const QString explainName =
                row.explainName ? latin(row.explainName) : labelName(row) + QStringLiteral("Explain");
            QLabel* explain = newLabel(explainName, latin(row.explain));
            explain->setWordWrap(true);
            grid->addWidget(explain, r + 1, 1);
        }
        control = edit;
        break;
    }
    case Kind::CheckBox: {
        auto* box = Named(new QCheckBox(latin(row.label)), row.control);
        box->setChecked(row.startChecked);
        QLayoutItem* first = row.sameLine ? grid->itemAtPosition(r, 0) : nullptr;
        if (first && qobject_cast<QCheckBox*>(first->widget())) {
            // Two check boxes to a line: the one before gives up the second
            // column it spanned.
            QWidget* before = first->widget();
            grid->removeWidget(before);
            grid->addWidget(before, r, 0);
            grid->addWidget(box, r, 1);
        } else if (row.sameLine) {
            place(box);
        } else if (row.explain) {
            const QString explainName =
                row.explainName ? latin(row.explainName) : labelName(row) + QStringLiteral("Explain");
            QLabel* explain = newLabel(explainName, latin(row.explain));
            explain->setWordWrap(true);
            grid->addWidget(box, r, 0);
            grid->addWidget(explain, r, 1);
        } else {
            grid->addWidget(box, r, 0, 1, -1);
        }
        control = box;
        break;
    }
    case Kind::RadioGroup: {
        auto* frame = new QWidget;
        frame->setObjectName(name + QStringLiteral("Frame"));
        auto* h = new QHBoxLayout(frame);
        h->setContentsMargins(0, 0, 0, 0);
        QList<QRadioButton*> options;
        for (const Option& o : row.options) {
            auto* option = Named(new QRadioButton(latin(o.caption)), row.control);
            option->setProperty("index", int(options.size()));
            options.append(option);
        }
        // The options stand in the row's order; their indexes stay.
        const QString order = latin(row.optionOrder);
        for (int i = 0; i < options.size(); ++i) {
            const int index = i < order.size() ? order[i].digitValue() : i;
            if (QRadioButton* option = options.value(index)) h->addWidget(option);
        }
        h->addStretch(1);
        labelled(frame);
        options_.insert(name, options);
        control = options.value(0);
        break;
    }
    case Kind::Slider: {
        auto* slider = Named(new QSlider(Qt::Horizontal), row.control);
        slider->setRange(row.minimum, row.maximum);
        labelled(slider);
        control = slider;
        break;
    }
    case Kind::Heading: {
        auto* heading = newLabel(name, latin(row.label));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        if (row.shaded) {
            heading->setAutoFillBackground(true);
            QPalette grey = heading->palette();
            grey.setColor(QPalette::Window, QColor(192, 192, 192));
            grey.setColor(QPalette::WindowText, Qt::black);
            heading->setPalette(grey);
            heading->setContentsMargins(4, 2, 4, 2);
        }
        grid->addWidget(heading, r, 0, 1, -1);
        control = heading;
        break;
    }
    case Kind::Line: {
        auto* line = new QFrame;
        line->setObjectName(name);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        grid->addWidget(line, r, 0, 1, -1);
        control = line;
        break;
    }
    case Kind::Button: {
        auto* button = Named(new QPushButton(latin(row.label)), row.control);
        button->setAutoDefault(false);
        if (row.sameLine)
            place(button);
        else
            grid->addWidget(button, r, 0);
        control = button;
        break;
    }
    }
    if (!control) return;
    controls_.insert(name, control);
    if (row.kind == Kind::RadioGroup)
        for (QRadioButton* option : options_.value(name))
            order_.append(option);
    else
        order_.append(control);
    if (row.key) wireQueue(row, control);
}

void ServerVariableDialog::wireQueue(const Setting& row, QWidget* control) {
    const QString key = latin(row.key);
    auto queue = [this, key] { QueueSettingChange(key); };
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // textEdited: what the user types, pastes or cuts, never what the
        // program writes; a key that changes nothing counts as a change too.
        if (row.queueOn == QueueOn::TextChange) {
            connect(edit, &QLineEdit::textChanged, this, queue);
        } else if (row.queueOn == QueueOn::Edit) {
            connect(edit, &QLineEdit::textEdited, this, queue);
        } else {
            connect(edit, &QLineEdit::textEdited, this, queue);
            new KeyWatch(edit, queue);
        }
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        connect(box, &QCheckBox::clicked, this, queue);
    } else if (qobject_cast<QRadioButton*>(control)) {
        for (QRadioButton* option : options_.value(latin(row.control)))
            connect(option, &QRadioButton::clicked, this, queue);
    } else if (auto* slider = qobject_cast<QSlider*>(control)) {
        // Every move the user makes, dragging, clicking or by key.
        connect(slider, &QSlider::actionTriggered, this, queue);
    }
}

void ServerVariableDialog::addPresetBars(const QString& page, QGridLayout* grid) {
    for (const PresetBar& b : descriptor.presetBars) {
        if (page != latin(b.page)) continue;
        const int r = grid->rowCount();
        auto* group = new QGroupBox;
        group->setObjectName(latin(b.bar) + QStringLiteral("Frame"));
        auto* g = new QGridLayout(group);
        QList<const Preset*> presets;
        for (const Preset& p : descriptor.presets)
            if (latin(p.bar) == latin(b.bar)) presets.append(&p);
        // Three buttons to a line; a bar of more than one line of buttons
        // goes under them, else beside them.
        const int perLine = std::min<int>(3, std::max<int>(1, int(presets.size())));
        int most = 0;
        for (int i = 0; i < presets.size(); ++i) {
            const Preset& p = *presets[i];
            auto* button = Named(new QPushButton(latin(p.caption)), p.button);
            button->setAutoDefault(false);
            g->addWidget(button, i / perLine, i % perLine);
            controls_.insert(latin(p.button), button);
            order_.append(button);
            presetButtons_.append(button);
            const QString name = latin(p.button);
            connect(button, &QPushButton::clicked, this, [this, name] { StartPreset(name); });
            auto* timer = new QTimer(this);
            timer->setObjectName(latin(p.timer));
            timer->setInterval(p.interval);
            timer->setSingleShot(true);
            timer->setTimerType(Qt::PreciseTimer);
            connect(timer, &QTimer::timeout, this, &ServerVariableDialog::presetTick);
            presetTimers_.insert(latin(p.timer), timer);
            most = std::max(most, PresetSteps(p));
        }
        auto* bar = Named(new QProgressBar, b.bar);
        bar->setRange(0, std::max(1, most));
        bar->setValue(0);
        bar->setFormat(QStringLiteral("%v / %m"));
        controls_.insert(latin(b.bar), bar);
        if (presets.size() > perLine)
            g->addWidget(bar, g->rowCount(), 0, 1, perLine);
        else
            g->addWidget(bar, 0, perLine);
        if (b.label) {
            const QString labelName = b.labelName ? latin(b.labelName) : QString();
            grid->addWidget(newLabel(labelName, latin(b.label)), r, 0, Qt::AlignVCenter);
            grid->addWidget(group, r, 1);
        } else {
            grid->addWidget(group, r, 0, 1, -1);
        }
    }
}

void ServerVariableDialog::linkTwins() {
    for (const Setting& row : descriptor.settings) {
        if (!row.twin) continue;
        auto* one = qobject_cast<QCheckBox*>(Control(latin(row.control)));
        auto* other = qobject_cast<QCheckBox*>(Control(latin(row.twin)));
        if (!one || !other) continue;
        twins_.insert(one, other);
        twins_.insert(other, one);
        // A box in its third state leaves its twin alone.
        auto mirror = [](QCheckBox* from, QCheckBox* to) {
            if (from->checkState() != Qt::PartiallyChecked) to->setChecked(from->isChecked());
        };
        connect(one, &QCheckBox::clicked, this, [=] { mirror(one, other); });
        connect(other, &QCheckBox::clicked, this, [=] { mirror(other, one); });
    }
}

QWidget* ServerVariableDialog::Control(const QString& name) const {
    return controls_.value(name);
}

frmMainSub* ServerVariableDialog::ServerWindow() const {
    return window_;
}

QString ServerVariableDialog::Game() const {
    return window_ ? window_->Tag : QString(Games::kNotConnected);
}

bool ServerVariableDialog::connected() const {
    return window_ && window_->UDPClient->State() == 1;
}

// ---- Load, watch, close ------------------------------------------------------------

bool ServerVariableDialog::RankedMode() const {
    const frmMainSub* w = window_;
    return descriptor.ranked && w && Games::ByCode(w->Tag).rankedServers &&
           w->lblCurrentRankedStatusTag == RankedState::Ranked;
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
    if (descriptor.titleAfterLanguage) lblWindowTitle->setText(latin(descriptor.title));
    if (descriptor.resetAtLoad) {
        modFormControls::ClearFlatEdits(this);
        modFormControls::ClearCheckBoxes(this);
        modFormControls::ClearRadioButtons(this);
    }
    if (descriptor.titleKey)
        lblWindowTitle->setText(modMultiLanguage::Text(QStringLiteral("General"), latin(descriptor.titleKey),
                                                       latin(descriptor.title)));
    tmrCheckIfConnected_Timer();
    frmMainSub* w = window_;
    // An Admin Control window reads on its own only where the dialog says
    // so: every command of the retrieval meets its filter.
    if (w && w->Tag != Games::kNotConnected && (!w->ckACEnabled || descriptor.retrieveOverAdminControl) &&
        Preferences::IsOn(Preferences::RetrieveWhenDialog, w->ProfileFolder())) {
        cmdGetServerInfo_Click();
        return;
    }
    // Until a retrieval has read them, the boxes hold the dialog's own
    // values: the line under the pages says so.
    origin_ = cmdGetServerInfo->isHidden() ? kStartingValues : kNotReadYet;
    showState(lblDialogState, tc1, origin_);
}

void ServerVariableDialog::tmrCheckIfConnected_Timer() {
    const int state = window_ ? window_->UDPClient->State() : 0;
    const bool adminControl = window_ && window_->ckACEnabled;
    const bool running = PresetRunning();
    if (descriptor.hideRetrieveOnAdminControl && adminControl)
        cmdGetServerInfo->hide();
    else if (running)
        cmdGetServerInfo->setEnabled(false);
    else if (state == 1)
        cmdGetServerInfo->setEnabled(true);
    else if (state == 0)
        cmdGetServerInfo->setEnabled(false);
    // An Admin Control window leaves the presets as they are: its file
    // answers each command it refuses.
    if (!adminControl && !running) {
        if (state == 1)
            enablePresetButtons(true);
        else if (state == 0)
            enablePresetButtons(false);
    }
    cmdApply->setEnabled(state == 1 && !lstCommandExecuter.IsEmpty() && !running);
    for (QWidget* control : std::as_const(whileConnected_))
        if (control) control->setEnabled(state == 1);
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
    if (PresetRunning()) endPreset();
    if (!connected() && !lstCommandExecuter.IsEmpty()) {
        // Nothing can go out now: closing would lose the changes unseen.
        Prompt::Request question;
        question.text = QStringLiteral("%1 changes were not sent to the server (not connected). Close and "
                                       "drop them?")
                            .arg(lstCommandExecuter.Count());
        question.buttons = Prompt::Buttons::YesNo;
        question.icon = Prompt::Icon::Warning;
        question.title = App::ProductName;
        question.defaultAnswer = Prompt::Answer::No;
        QPointer<ServerVariableDialog> self(this);
        const Prompt::Answer a = Prompt::Ask(question).answer;
        if (!self || a != Prompt::Answer::Yes) return;
        accept();
        return;
    }
    if (connected() && !lstCommandExecuter.IsEmpty()) {
        const QString text =
            descriptor.prompt == PromptVariant::A
                ? QStringLiteral(
                      "Some changes aren't send to the server yet.\r\nDo you want to apply them now?")
                : modMultiLanguage::Text("General", "ChangesNotApplied",
                                         "Some changes haven't been applied on the server yet.") +
                      QStringLiteral("\r\n") +
                      modMultiLanguage::Text("General", "ChangesNotApplied2",
                                             "Do you want to apply them now?");
        QPointer<ServerVariableDialog> self(this);
        const Prompt::Answer a =
            Prompt::MsgBox(text, Prompt::Buttons::YesNo, Prompt::Icon::Information, App::ProductName);
        if (!self) return;
        if (a == Prompt::Answer::Yes) {
            cmdApply_Click();
            return;
        }
    }
    accept();
}

void ServerVariableDialog::cmdCancel_Click() {
    reject();
}

void ServerVariableDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The line under the pages takes the height its text needs at the new width.
    if (lblDialogState && !lblDialogState->text().isEmpty())
        showState(lblDialogState, tc1, lblDialogState->text());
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
    tmrGetServerInfo.stop();
    tmrSendToServer.stop();
    retrieving_ = false;
    departing_ = false;
    sending_ = false;
    lstCommandExecuter.Clear();
    held_.clear();
    if (PresetRunning()) endPreset();
    QDialog::done(result);
}

void ServerVariableDialog::RunDirect(const std::function<void(frmMainSub*)>& send) {
    if (busy() || PresetRunning()) return;
    QPointer<ServerVariableDialog> self(this);
    direct_ = true;
    setEnabled(false);
    if (frmMainSub* w = window_) send(w);
    if (!self) return;
    direct_ = false;
    setEnabled(true);
}

// ---- Weapon presets ----------------------------------------------------------------------

void ServerVariableDialog::enablePresetButtons(bool enabled) {
    for (QPushButton* button : std::as_const(presetButtons_))
        button->setEnabled(enabled);
}

void ServerVariableDialog::StartPreset(const QString& button) {
    // A run beside another, or beside a send or a retrieval, would put
    // commands closer together than old servers take them.
    if (busy() || PresetRunning()) return;
    const Preset* preset = nullptr;
    for (const Preset& p : descriptor.presets)
        if (button == latin(p.button)) preset = &p;
    if (!preset || PresetSteps(*preset) == 0) return;
    if (!presetAllowed(*preset)) return;
    run_.emplace(*preset);
    runTimer_ = presetTimers_.value(latin(preset->timer));
    runBar_ = ControlAs<QProgressBar>(latin(preset->bar));
    // What the last run or send said goes; where the values come from stays.
    showOrigin();
    enablePresetButtons(false);
    tmrCheckIfConnected_Timer();
    if (runTimer_) runTimer_->start();
}

bool ServerVariableDialog::presetAllowed(const Preset& preset) {
    frmMainSub* w = window_;
    if (!w) return true;
    const QStringList commands = PresetCommands(preset);
    QStringList refused;
    for (const QString& command : commands)
        if (w->connection->Check(command, AdminControl::Sender::Command).verdict !=
            AdminControl::Verdict::Admit)
            refused << command;
    if (refused.isEmpty()) return true;
    // One box for the whole run, before anything is sent: a box per step
    // would stand between the admin and the dialog for every command.
    Prompt::MsgBox(AdminControl::PermissionText(refused.first()) + QStringLiteral("\r\n\r\n") +
                       QStringLiteral("The preset was not started: %1 of its %2 commands are not allowed.")
                           .arg(refused.size())
                           .arg(commands.size()),
                   Prompt::Buttons::Ok, Prompt::Icon::Critical, App::ProductName);
    return false;
}

void ServerVariableDialog::presetTick() {
    if (!run_ || run_->Finished()) return;
    if (!connected()) {
        const int left = run_->Left();
        if (runBar_) runBar_->setValue(0);
        showState(lblDialogState, tc1,
                  QStringLiteral("Not connected: %1 preset commands were not sent.").arg(left));
        endPreset();
        return;
    }
    QPointer<ServerVariableDialog> self(this);
    const Preset& preset = run_->Of();
    const QString command = run_->Tick();
    const int index = run_->Step() - 1;
    if (runBar_) runBar_->setValue(run_->Step());
    // A refused command's box holds this tick; the next one is timed from
    // its close, so boxes never stack.
    frmMainSub* w = window_;
    const bool sent = w && w->SendCommand(command);
    if (!self || !run_) return;
    // The boxes show what the server was sent.
    if (sent) showPresetStep(preset, index);
    if (run_->Finished()) {
        if (runBar_) runBar_->setValue(0);
        if (runTimer_) runTimer_->stop();
        presetSpacing_.start();
        return;
    }
    if (runTimer_) runTimer_->start();
}

void ServerVariableDialog::endPreset() {
    if (runTimer_) runTimer_->stop();
    presetSpacing_.stop();
    // Ended where it stands (OK, Cancel, closing): its count goes with it.
    if (runBar_ && run_ && !run_->Finished()) runBar_->setValue(0);
    run_.reset();
    runTimer_ = nullptr;
    runBar_ = nullptr;
    enablePresetButtons(true);
    tmrCheckIfConnected_Timer();
}

// ---- Presets ---------------------------------------------------------------------------

void ServerVariableDialog::mnuSave_Click() {
    if (!window_ || !descriptor.saveLoad) return;
    modSaveLoadForms::SaveFormState(objectName(), order_, window_->ProfileFolder());
}

void ServerVariableDialog::mnuLoad_Click() {
    if (!window_ || !descriptor.saveLoad) return;
    const modSaveLoadForms::Loaded loaded =
        modSaveLoadForms::LoadFormState(objectName(), order_, window_->ProfileFolder());
    // What the load changed is queued as if the user had changed it: a
    // value the dialog shows goes to the server on Apply.
    // A control the dialog does not show (the reduced view hides it) takes
    // the value but sends nothing.
    for (const QString& control : loaded.changed)
        if (const Setting* row = FindControl(descriptor, control);
            row && row->key && offered(Control(control)))
            QueueSettingChange(latin(row->key));
    tmrCheckIfConnected_Timer();
}

// ---- Change queue and paced sender -------------------------------------------------------

void ServerVariableDialog::QueueSettingChange(const QString& key) {
    // What a retrieval writes into the controls is the server's own value.
    if (retrieving_) return;
    lstCommandExecuter.Queue(key);
    tmrCheckIfConnected_Timer();
}

ControlValue ServerVariableDialog::ValueOf(const Setting& row) const {
    ControlValue v;
    QWidget* c = Control(latin(row.control));
    if (auto* edit = qobject_cast<QLineEdit*>(c)) {
        v.text = edit->text();
    } else if (auto* box = qobject_cast<QCheckBox*>(c)) {
        v.number = box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::Unchecked ? 0 : 2;
    } else if (qobject_cast<QRadioButton*>(c)) {
        const QList<QRadioButton*> options = Options(latin(row.control));
        for (int i = 0; i < options.size(); ++i)
            if (options[i]->isChecked()) v.number = i;
    } else if (auto* slider = qobject_cast<QSlider*>(c)) {
        v.number = slider->value();
    }
    return v;
}

bool ServerVariableDialog::holdsNumber(const QString& key) const {
    const Setting* row = FindSetting(descriptor, key);
    if (!row || !row->number) return true;
    const auto* edit = ControlAs<QLineEdit>(latin(row->control));
    return !edit || IsNumber(edit->text());
}

QString ServerVariableDialog::captionOf(const Setting& row) const {
    // The label beside the box as the admin reads it; a box without one (a
    // perk's strength) goes by the named row before it on its page.
    const Setting* named = nullptr;
    for (const Setting& s : descriptor.settings) {
        if (latin(s.page) == latin(row.page) && s.label && *s.label && s.kind != Kind::Heading) named = &s;
        if (&s == &row) break;
    }
    QString caption;
    if (named && named->kind == Kind::CheckBox) {
        if (auto* box = ControlAs<QCheckBox>(latin(named->control))) caption = box->text();
    } else if (named) {
        if (auto* label = findChild<QLabel*>(labelName(*named))) caption = label->text();
    }
    if (caption.isEmpty()) caption = latin(row.control);
    caption.remove(QLatin1Char('&'));
    caption = caption.trimmed();
    if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
    // The page it stands on, the innermost one.
    QWidget* control = Control(latin(row.control));
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (!pages_.values().contains(w)) continue;
        for (QTabWidget* tabs : tabs_)
            if (const int i = tabs->indexOf(w); i >= 0)
                return caption + QStringLiteral(" (") + tabs->tabText(i).remove(QLatin1Char('&')) +
                       QLatin1Char(')');
        break;
    }
    return caption;
}

void ServerVariableDialog::holdNotNumbers() {
    // A number box that holds no number sends nothing: its key waits in
    // the queue for a number, the box turns red and the line says which.
    held_ = lstCommandExecuter.Take([this](const QString& key) { return !holdsNumber(key); });
    QStringList captions;
    for (const QString& key : std::as_const(held_)) {
        const Setting* row = FindSetting(descriptor, key);
        auto* edit = row ? ControlAs<QLineEdit>(latin(row->control)) : nullptr;
        if (!edit) continue;
        QPalette red = edit->palette();
        red.setColor(QPalette::Base, kNotNumberRed);
        red.setColor(QPalette::Text, Qt::white);
        edit->setPalette(red);
        edit->setProperty("notNumber", true);
        captions << captionOf(*row);
    }
    const QString before = notNumbers_;
    notNumbers_.clear();
    if (captions.size() == 1)
        notNumbers_ = QStringLiteral("Not a number: %1. It was not sent.").arg(captions.first());
    else if (!captions.isEmpty())
        notNumbers_ =
            QStringLiteral("Not a number: %1. They were not sent.").arg(captions.join(QStringLiteral(", ")));
    if (!notNumbers_.isEmpty())
        showState(lblDialogState, tc1, notNumbers_);
    else if (!before.isEmpty() && lblDialogState->text() == before)
        showOrigin(); // every box holds a number now
}

void ServerVariableDialog::queueHeldAgain() {
    for (const QString& key : std::as_const(held_))
        lstCommandExecuter.Queue(key);
    held_.clear();
}

void ServerVariableDialog::showOrigin() {
    showState(lblDialogState, tc1, origin_);
}

void ServerVariableDialog::cmdApply_Click() {
    if (busy() || PresetRunning() || lstCommandExecuter.IsEmpty()) return;
    holdNotNumbers();
    if (lstCommandExecuter.IsEmpty()) {
        queueHeldAgain();
        tmrCheckIfConnected_Timer();
        return;
    }
    sending_ = true;
    rconPasswordSent_ = false;
    lstCommandExecuter.StartRun([this](const QString& key) {
        const Setting* row = FindSetting(descriptor, key);
        return row && row->changesRconPassword;
    });
    // No input until the run ends: a second Apply during an announcement's
    // wait would start a second run beside this one.
    showIdle(false);
    sendCurrentOrStop();
}

void ServerVariableDialog::sendCurrentOrStop() {
    if (!connected()) {
        stopRun();
        return;
    }
    QPointer<ServerVariableDialog> self(this);
    SendQueuedSetting(lstCommandExecuter.Current());
    if (!self || !sending_) return;
    tmrSendToServer.start();
}

void ServerVariableDialog::tmrSendToServer_Timer() {
    if (!sending_) return;
    if (!lstCommandExecuter.Advance()) {
        endRun();
        return;
    }
    sendCurrentOrStop();
}

void ServerVariableDialog::endRun() {
    sending_ = false;
    lstCommandExecuter.EndRun();
    queueHeldAgain();
    showIdle(true);
    tmrCheckIfConnected_Timer();
    if (rconPasswordSent_) {
        rconPasswordSent_ = false;
        Prompt::MsgBox(
            QStringLiteral("The server's rcon password was changed. This profile still holds the old "
                           "password: enter the new one in the profile before you connect again."),
            Prompt::Buttons::Ok, Prompt::Icon::Information);
    }
}

void ServerVariableDialog::stopRun() {
    sending_ = false;
    lstCommandExecuter.StopRun();
    queueHeldAgain();
    QString state =
        QStringLiteral("Not connected: %1 changes were not sent.").arg(lstCommandExecuter.Count());
    if (!notNumbers_.isEmpty()) state += QLatin1Char(' ') + notNumbers_;
    showState(lblDialogState, tc1, state);
    showIdle(true);
    tmrCheckIfConnected_Timer();
}

void ServerVariableDialog::SendQueuedSetting(const QString& key) {
    const Setting* row = FindSetting(descriptor, key);
    frmMainSub* w = window_;
    if (!row || !w) return;
    const std::optional<Command> command = BuildCommand(*row, ValueOf(*row), w->Tag);
    if (!command) return;
    if (row->changesRconPassword) rconPasswordSent_ = true;
    if (command->route == Route::SendFunction)
        w->SendFunction(command->text, command->announcement);
    else
        w->SendCommand(command->text);
}

// ---- Retrieval ----------------------------------------------------------------------------

void ServerVariableDialog::cmdGetServerInfo_Click() {
    if (busy() || PresetRunning()) return;
    retrieving_ = true;
    retrievalFailed_ = false;
    departing_ = false;
    retrievalGame_ = Game();
    step_ = 0;
    listedAt_ = -1;
    listedWord_.clear();
    listedPrefix_.clear();
    listingWord_.clear();
    reparse_ = false;
    notRead_.clear();
    missed_.clear();
    read_.clear();
    pbGetServerInfo->setValue(0);
    pbGetServerInfo->show();
    cmdGetServerInfo->hide();
    showIdle(false);
    cmdOK->hide();
    cmdCancel->hide();
    cmdApply->hide();
    lblGetServerInfo->show();
    const StepPlan start = PlanStep(descriptor, 0, retrievalGame_);
    if (start.send)
        sendStep(start);
    else
        tmrGetServerInfo.start();
}

void ServerVariableDialog::tmrGetServerInfo_Timer() {
    if (!retrieving_) return;
    if (reparse_) {
        reparseStep();
        return;
    }
    QPointer<ServerVariableDialog> self(this);
    ++step_;
    pbGetServerInfo->setValue(step_);
    const StepPlan plan = PlanStep(descriptor, step_, retrievalGame_);
    if (plan.send) {
        sendStep(plan);
        if (!self || !retrieving_) return;
    }
    if (plan.parse && listAgainAfterSilentDump(step_, parseStep(step_))) return;
    if (step_ >= StepCount(descriptor)) {
        endRetrieval();
        return;
    }
    // A step that sent is ticked on from its datagram's departure.
    if (!plan.send) tmrGetServerInfo.start();
}

bool ServerVariableDialog::listAgainAfterSilentDump(int step, int read) {
    if (read > 0 || listedAt_ != step - 1 || !listingWord_.isEmpty() ||
        listedWord_.compare(QLatin1String("cvardump"), Qt::CaseInsensitive) != 0)
        return false;
    // Only a step that reads the listing's names asks for it again.
    const bool readsListing =
        std::any_of(descriptor.retrieval.begin(), descriptor.retrieval.end(),
                    [step](const Retrieval& r) { return r.step == step && r.source == Source::Listing; });
    if (!readsListing) return false;
    listingWord_ = QStringLiteral("cvarlist");
    reparse_ = true;
    // Whatever the dump printed late stays in the buffer beside the list.
    StepPlan again;
    again.send = true;
    again.listingWord = listingWord_;
    again.prefix = listedPrefix_;
    again.command = listingWord_ + QLatin1Char(' ') + listedPrefix_;
    sendStep(again);
    return true;
}

void ServerVariableDialog::reparseStep() {
    reparse_ = false;
    // What the silent dump's parse missed is counted anew.
    QList<QPair<QString, QString>> kept;
    for (const auto& miss : std::as_const(missed_)) {
        const bool ofStep =
            std::any_of(descriptor.retrieval.begin(), descriptor.retrieval.end(), [&](const Retrieval& r) {
                return r.step == step_ && miss.first == latin(r.control);
            });
        if (!ofStep) kept.append(miss);
    }
    missed_ = kept;
    parseStep(step_);
    if (step_ >= StepCount(descriptor)) {
        endRetrieval();
        return;
    }
    tmrGetServerInfo.start();
}

void ServerVariableDialog::sendStep(const StepPlan& given) {
    using Sent = ServerConnection::Sent;
    StepPlan plan = given;
    if (!plan.listingWord.isEmpty()) {
        // A retrieval that fell back from a silent dump lists on with its word.
        if (!listingWord_.isEmpty()) {
            plan.listingWord = listingWord_;
            plan.command = listingWord_ + QLatin1Char(' ') + plan.prefix;
        }
        listedAt_ = step_;
        listedWord_ = plan.listingWord;
        listedPrefix_ = plan.prefix;
    }
    if (plan.clearBuffer) channel_->Clear();
    QPointer<ServerVariableDialog> self(this);
    const quint64 serial = ++stepSerial_;
    departing_ = true;
    const Sent sent = channel_->Send(plan.command, [self, serial](bool left) {
        if (self) self->stepLeft(serial, left);
    });
    // Gone, ended, or already on the wire (the tick is armed).
    if (!self || !retrieving_ || serial != stepSerial_ || !departing_) return;
    if (sent == Sent::Yes) return; // waits for its turn in the queue
    departing_ = false;
    // The Admin Control filter refused it and has told the admin so, as for
    // a console command: that box is the retrieval's only one, as the steps
    // after it would each meet the filter again.
    failRetrieval(sent == Sent::Refused);
}

void ServerVariableDialog::stepLeft(quint64 serial, bool left) {
    if (!retrieving_ || serial != stepSerial_ || !departing_) return;
    departing_ = false;
    if (!left) {
        failRetrieval();
        return;
    }
    // The reply gets the step's whole interval from the departure, however
    // long the datagram waited behind other traffic.
    tmrGetServerInfo.start();
}

namespace {

// What a control reads of a value: a text box the value as printed, the
// number controls the value without its colour codes ("0^7" is 0).
QString readable(const Retrieval& row, const QString& value) {
    return row.reading == Reading::Text ? value : Rcon::RemoveColourCodes(value);
}

} // namespace

bool ServerVariableDialog::accepts(const Retrieval& row, const QString& printed) const {
    const QString value = readable(row, printed);
    QWidget* c = Control(latin(row.control));
    switch (row.reading) {
    case Reading::Text:
        return qobject_cast<QLineEdit*>(c) != nullptr;
    case Reading::State:
    case Reading::OneTicks:
        return qobject_cast<QCheckBox*>(c) && NumberReading(row.reading, value, 0, 1);
    case Reading::Index:
        return NumberReading(row.reading, value, 0, int(Options(latin(row.control)).size()) - 1).has_value();
    case Reading::Position:
        if (auto* slider = qobject_cast<QSlider*>(c))
            return NumberReading(row.reading, value, slider->minimum(), slider->maximum()).has_value();
        return false;
    }
    return false;
}

void ServerVariableDialog::assign(const Retrieval& row, const QString& printed) {
    const QString value = readable(row, printed);
    QWidget* c = Control(latin(row.control));
    if (auto* edit = qobject_cast<QLineEdit*>(c)) {
        edit->setText(value);
        return;
    }
    const std::optional<int> n = NumberReading(row.reading, value, INT_MIN, INT_MAX);
    if (!n) return;
    if (auto* box = qobject_cast<QCheckBox*>(c)) {
        box->setChecked(*n == 1);
        if (auto* twin = qobject_cast<QCheckBox*>(twins_.value(box))) twin->setChecked(*n == 1);
    } else if (qobject_cast<QRadioButton*>(c)) {
        if (QRadioButton* option = Options(latin(row.control)).value(*n)) option->setChecked(true);
    } else if (auto* slider = qobject_cast<QSlider*>(c)) {
        slider->setValue(*n);
    }
}

void ServerVariableDialog::showPresetStep(const Preset& preset, int index) {
    if (index < 0 || index >= PresetSteps(preset)) return;
    const QString variable = latin(preset.variables[std::size_t(index)]);
    const QString value(QLatin1Char(preset.values[index]));
    // The box of the variable and its twin; the server ignores case.
    for (const Setting& row : descriptor.settings)
        if (row.kind == Kind::CheckBox && row.key &&
            variable.compare(latin(row.key), Qt::CaseInsensitive) == 0)
            assign(Retrieval{.control = row.control, .reading = Reading::State}, value);
}

bool ServerVariableDialog::offered(QWidget* control) const {
    // What the dialog hides for the connected game is not missed.
    if (!control || control->isHidden()) return false;
    for (QWidget* page : pages_)
        if (page->isAncestorOf(control))
            for (QTabWidget* tabs : tabs_)
                if (const int i = tabs->indexOf(page); i >= 0 && !tabs->isTabVisible(i)) return false;
    return true;
}

int ServerVariableDialog::parseStep(int step) {
    int read = 0;
    const QString buffer = channel_->Buffer();
    const QString& game = retrievalGame_;
    for (const Retrieval& row : descriptor.retrieval) {
        if (row.step != step) continue;
        const QString name = RetrievalName(row, game);
        auto ok = [&](const QString& v) { return accepts(row, v); };
        std::optional<QString> value =
            row.source == Source::Listing ? ParseListReply(buffer, name, ok) : ParseQueryReply(buffer, name);
        if (value && !ok(*value)) value.reset();
        const QString control = latin(row.control);
        if (value) {
            assign(row, *value);
            read_.insert(control);
            ++read;
        } else if (offered(Control(control))) {
            missed_.append({control, name});
        }
    }
    tallyNotRead();
    return read;
}

void ServerVariableDialog::tallyNotRead() {
    // A control read at another step too (a listing and a query) is missed
    // only when no step read it.
    notRead_.clear();
    for (const auto& [control, name] : std::as_const(missed_))
        if (!read_.contains(control) && !notRead_.contains(name)) notRead_.append(name);
}

void ServerVariableDialog::failRetrieval(bool refused) {
    if (!retrieving_) return;
    tmrGetServerInfo.stop();
    departing_ = false;
    retrievalFailed_ = !refused;
    for (const Retrieval& row : descriptor.retrieval) {
        if (row.step <= step_) continue;
        const QString control = latin(row.control);
        if (offered(Control(control))) missed_.append({control, RetrievalName(row, retrievalGame_)});
    }
    tallyNotRead();
    endRetrieval();
}

void ServerVariableDialog::endRetrieval() {
    pbGetServerInfo->setValue(0);
    pbGetServerInfo->hide();
    cmdGetServerInfo->show();
    retrieving_ = false;
    departing_ = false;
    showIdle(true);
    cmdOK->show();
    cmdCancel->show();
    cmdApply->show();
    lblGetServerInfo->hide();
    QStringList state;
    if (retrievalFailed_) state << QStringLiteral("The retrieval stopped: a command could not be sent.");
    if (!notRead_.isEmpty())
        state << QStringLiteral("Not read from the server: ") + notRead_.join(QStringLiteral(", "));
    // Read whole, the boxes hold the server's values and the line is empty.
    origin_ = state.join(QLatin1Char(' '));
    showOrigin();
    tmrCheckIfConnected_Timer();
}
