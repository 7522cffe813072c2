/*
 * Builds a dialog's pages, tab controls and setting controls from its Descriptor and moves values
 * between those controls and the rest of the dialog. The constructor does all the building: pages
 * first, then the setting rows, then the links between twin boxes, because each stage looks up
 * widgets by name that the stage before registered. What the user changes leaves as changed(key),
 * and most changes of a control's value as valueChanged(key). Values read from the server come in
 * through Accepts, which tests them, and Assign, which writes them. shown_ and pressed_ keep what
 * a control held before a change, so that ValueBefore can answer while that change is being told.
 */
#include "dialogs/engine/SettingControls.h"

#include "core/modFormControls.h"
#include "server/connection/rcon/RconProtocol.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QTabWidget>

#include <algorithm>
#include <climits>

using namespace ServerVariables;
using modFormControls::Named;

namespace {

// The ground of a number box that holds no number at Apply.
const QColor kNotNumberRed(192, 0, 0);

// The label of a text box, slider or radio group: "lbl" and the control's
// name after its prefix ("txtSlots" -> "lblSlots"), unless the row names it.
QString labelName(const Setting& row) {
    if (row.labelName) return Latin(row.labelName);
    const QString control = Latin(row.control);
    qsizetype i = 0;
    while (i < control.size() && control[i].isLower())
        ++i;
    return QStringLiteral("lbl") + control.mid(i);
}

// Runs a call on every key pressed in a widget, also one that changes no
// text (an arrow key) or one a number box refuses; Tab only moves on to the
// next control.
class KeyWatch : public QObject {
public:
    // The watched widget is also the parent, so the filter is deleted with it and nobody has to
    // keep the pointer.
    KeyWatch(QWidget* target, std::function<void()> call) : QObject(target), call_(std::move(call)) {
        target->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* press = static_cast<QKeyEvent*>(event);
            // A filter sees the key before its widget does, so during this call a text box still
            // holds its old text.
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
            // Returning true keeps the key from the box, which would otherwise paste the whole
            // clipboard text a second time.
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            QMenu* menu = edit_->createStandardContextMenu();
            if (auto* pasteAction = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
                // The menu's own connection has to go first; with both in place the unfiltered
                // text would be pasted as well.
                disconnect(pasteAction, &QAction::triggered, nullptr, nullptr);
                connect(pasteAction, &QAction::triggered, this, &NumberPaste::paste);
            }
            // popup() returns at once and leaves the menu open, so the menu has to delete itself
            // when it closes.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void paste() {
        // insert() works on a read-only box too, as read-only only stops the user's own editing,
        // so the check is made here.
        if (edit_->isReadOnly()) return;
        const QString kept = NumberCharacters(QGuiApplication::clipboard()->text());
        // insert() replaces the selected text, so inserting an empty string would delete the
        // selection. A clipboard without a single number character therefore changes nothing.
        if (!kept.isEmpty()) edit_->insert(kept);
    }
    QLineEdit* edit_;
};

// What a control reads of a value: a text box the value as printed, the
// number controls the value without its colour codes ("0^7" is 0).
QString readable(const Retrieval& row, const QString& value) {
    return row.reading == Reading::Text ? value : Rcon::RemoveColourCodes(value);
}

} // namespace

SettingControls::SettingControls(const Descriptor& descriptor, QTabWidget* tc1, QObject* parent)
    : QObject(parent), descriptor_(descriptor), tc1_(tc1) {
    // Registered before the pages are built: a page that names no tab control looks this one up by
    // its object name.
    tabs_.insert(tc1->objectName(), tc1);
    buildPages();
}

// ---- Building ------------------------------------------------------------------

void SettingControls::buildPages() {
    for (const ServerVariables::Page& p : descriptor_.pages) {
        const QString tabsName = p.tabs ? Latin(p.tabs) : tc1_->objectName();
        QTabWidget* tabs = tabs_.value(tabsName);
        if (!tabs) {
            // A tab control inside a page: it takes the page's next row.
            tabs = Named(new QTabWidget, p.tabs);
            tabs_.insert(tabsName, tabs);
            // The host page has to stand earlier in the table than the pages inside it. If it is
            // not found, the new tab control joins no layout and has no parent, and the last loop
            // below passes it over.
            if (QWidget* host = pages_.value(Latin(p.inPage))) {
                auto* grid = static_cast<QGridLayout*>(host->layout());
                grid->addWidget(tabs, grid->rowCount(), 0, 1, -1);
            }
        }
        auto* page = Named(new QWidget, p.name);
        auto* grid = new QGridLayout(page);
        grid->setColumnStretch(1, 1);
        pages_.insert(Latin(p.name), page);
        tabs->addTab(page, Latin(p.caption));
        // Added before any setting row, so a page's preset bars stand above its settings.
        addPresetBars(Latin(p.name), grid);
    }
    // Waits until every page exists, because addSetting builds nothing for a row whose page it
    // cannot find.
    for (const Setting& row : descriptor_.settings)
        addSetting(row);
    // Needs all rows built, since a row may name a twin that comes later in the table.
    linkTwins();
    for (QWidget* page : std::as_const(pages_)) {
        auto* grid = static_cast<QGridLayout*>(page->layout());
        // Stretching the row after the last one adds an empty row to the grid, which takes the
        // spare height and keeps the controls at the top. With rowCount() 6 the stretch goes to
        // row 6 and the count becomes 7.
        grid->setRowStretch(grid->rowCount(), 1);
    }
    // A tab control inside a page takes the page's room, not the rows
    // below it.
    for (QTabWidget* tabs : std::as_const(tabs_)) {
        if (tabs == tc1_ || !tabs->parentWidget()) continue;
        auto* grid = static_cast<QGridLayout*>(tabs->parentWidget()->layout());
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(tabs), &row, &column, &rowSpan, &columnSpan);
        // rowCount() - 1 is the empty row the loop above added; its stretch is taken back so that
        // the tab control's row gets all the spare height.
        grid->setRowStretch(grid->rowCount() - 1, 0);
        grid->setRowStretch(row, 1);
    }
}

// Builds the widget for one row by its kind, places it in the page's grid, then registers it under
// its name and connects its signals. Labels stand in column 0 and controls in column 1, the column
// that stretches.
void SettingControls::addSetting(const Setting& row) {
    QWidget* page = pages_.value(Latin(row.page));
    if (!page) return;
    auto* grid = static_cast<QGridLayout*>(page->layout());
    // Each row starts a grid row; a row on the same line takes the next
    // free column of the row before.
    int r = grid->rowCount();
    int column = 0;
    if (row.sameLine && r > 0) {
        --r;
        // Walks back from the grid's right edge over empty cells. If the grid has 4 columns and
        // this line fills columns 0 and 1, column goes 4, 3, 2 and the control lands in column 2.
        column = grid->columnCount();
        while (column > 0 && !grid->itemAtPosition(r, column - 1))
            --column;
    }
    const QString name = Latin(row.control);
    QWidget* control = nullptr;
    auto place = [&](QWidget* w) {
        if (row.sameLine)
            grid->addWidget(w, r, column);
        else
            grid->addWidget(w, r, 1);
    };
    auto labelled = [&](QWidget* w) {
        grid->addWidget(modFormControls::NamedLabel(labelName(row), Latin(row.label)), r, 0);
        place(w);
    };
    // Without a name of its own the explanation is called after the row's label: "txtSlots" gives
    // "lblSlotsExplain".
    auto explanation = [&] {
        const QString explainName =
            row.explainName ? Latin(row.explainName) : labelName(row) + QStringLiteral("Explain");
        QLabel* explain = modFormControls::NamedLabel(explainName, Latin(row.explain));
        explain->setWordWrap(true);
        return explain;
    };

    switch (row.kind) {
    case Kind::Text: {
        auto* edit = Named(new QLineEdit(Latin(row.startText)), row.control);
        if (row.secret) edit->setEchoMode(QLineEdit::Password);
        if (row.number) {
            // The pattern also lets through beginnings such as a lone "-", so a box can still hold
            // no number when its value is wanted; HoldsNumber makes that check.
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(NumberPattern()), edit));
            new NumberPaste(edit);
            // A box marked for holding no number is plain again once its
            // text changes.
            connect(edit, &QLineEdit::textChanged, this, [edit] {
                // MarkNotNumber sets this property together with the red palette. Without the test
                // every key typed would reset the palette.
                if (!edit->property("notNumber").toBool()) return;
                edit->setProperty("notNumber", false);
                edit->setPalette(QPalette());
            });
        }
        labelled(edit);
        // A box's explanation goes under it.
        if (row.explain && !row.sameLine) grid->addWidget(explanation(), r + 1, 1);
        control = edit;
        break;
    }
    case Kind::CheckBox: {
        auto* box = Named(new QCheckBox(Latin(row.label)), row.control);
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
            grid->addWidget(box, r, 0);
            grid->addWidget(explanation(), r, 1);
        } else {
            grid->addWidget(box, r, 0, 1, -1);
        }
        control = box;
        break;
    }
    case Kind::RadioGroup: {
        // Radio buttons exclude each other among the children of one parent, so a frame for each
        // group keeps two groups on a page independent.
        auto* frame = new QWidget;
        frame->setObjectName(name + QStringLiteral("Frame"));
        auto* h = new QHBoxLayout(frame);
        h->setContentsMargins(0, 0, 0, 0);
        QList<QRadioButton*> options;
        for (const Option& o : row.options) {
            auto* option = Named(new QRadioButton(Latin(o.caption)), row.control);
            option->setProperty("index", int(options.size()));
            options.append(option);
        }
        // The options stand in the row's order; their indexes stay.
        const QString order = Latin(row.optionOrder);
        for (int i = 0; i < options.size(); ++i) {
            // Each digit is the index of the option to show at that place: "201" shows option 2
            // first, then 0, then 1. The string has to name every option once; "20" for three
            // options would come to option 2 twice and never to option 1. Places past its end use
            // their own number.
            const int index = i < order.size() ? order[i].digitValue() : i;
            if (QRadioButton* option = options.value(index)) h->addWidget(option);
        }
        h->addStretch(1);
        labelled(frame);
        options_.insert(name, options);
        // The first option stands for the whole group in controls_; code that finds a radio button
        // there fetches the full list from options_. A group without options leaves control null
        // and is not registered.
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
        auto* heading = modFormControls::NamedLabel(name, Latin(row.label));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        if (row.shaded) {
            // A label does not paint its background by default, so the grey would not show without
            // this.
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
        auto* button = Named(new QPushButton(Latin(row.label)), row.control);
        // In a dialog an auto-default button can be pressed by Enter in a text box; this one
        // reacts only when it is used itself.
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
    // order_ takes each option of a group on its own, in index order and not in the order shown.
    // The preset buttons are already in it from the building of the pages.
    if (row.kind == Kind::RadioGroup)
        for (QRadioButton* option : options_.value(name))
            order_.append(option);
    else
        order_.append(control);
    if (row.key) wireChanges(row, control);
}

// Connects a control to two signals: changed(key) for what the user does and valueChanged(key) for
// a new value whoever set it. Qt calls the slots of one signal in the order they were connected,
// and parts of this class depend on that order.
void SettingControls::wireChanges(const Setting& row, QWidget* control) {
    const QString key = Latin(row.key);
    auto changed = [this, key] { emit this->changed(key); };
    auto valueChanged = [this, key] { emit this->valueChanged(key); };
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // textEdited: what the user types, pastes or cuts, never what the
        // program writes; a key that changes nothing is told too.
        if (row.queueOn == QueueOn::TextChange) {
            // The exception to the rule above: textChanged also fires for setText, so a value
            // written by Assign is told as changed too.
            connect(edit, &QLineEdit::textChanged, this, changed);
        } else if (row.queueOn == QueueOn::Edit) {
            connect(edit, &QLineEdit::textEdited, this, changed);
        } else {
            connect(edit, &QLineEdit::textEdited, this, changed);
            // A key that alters the text is told twice, once by the watch before the box takes it
            // and once by textEdited. Receivers have to bear the repeat, as ChangeQueue does by
            // keeping each key once.
            new KeyWatch(edit, changed);
        }
        // What the box showed before a change stays readable while the
        // change is told: the box's own text follows after that.
        shown_.insert(edit, edit->text());
        // Has to stay after the connections to changed. QLineEdit emits textEdited before
        // textChanged, and with TextChange the changed slot was connected first, so shown_ still
        // has the old text while changed is told. With "2" in the box and 4 typed, TextBefore
        // gives "2" and TextOf "24". By the time of valueChanged both give "24".
        connect(edit, &QLineEdit::textChanged, this,
                [this, edit](const QString& text) { shown_[edit] = text; });
        connect(edit, &QLineEdit::textChanged, this, valueChanged);
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        // pressed comes before the box changes state and clicked after it, so this is the last
        // moment to note the old value for ValueBefore.
        connect(box, &QCheckBox::pressed, this,
                [this, key] { pressed_.insert(key, ValueText(key).value_or(QString())); });
        // clicked is not emitted by setChecked, so filling the box from a reply does not count as
        // a change by the user.
        connect(box, &QCheckBox::clicked, this, changed);
        connect(box, &QCheckBox::stateChanged, this, valueChanged);
    } else if (qobject_cast<QRadioButton*>(control)) {
        for (QRadioButton* option : options_.value(Latin(row.control))) {
            connect(option, &QRadioButton::pressed, this,
                    [this, key] { pressed_.insert(key, ValueText(key).value_or(QString())); });
            connect(option, &QRadioButton::clicked, this, changed);
            // Going from one option to another fires toggled on both, so valueChanged is told
            // twice for one switch.
            connect(option, &QRadioButton::toggled, this, valueChanged);
        }
    } else if (auto* slider = qobject_cast<QSlider*>(control)) {
        // Every move the user makes, dragging, clicking or by key; told
        // before the slider takes its new position.
        connect(slider, &QSlider::actionTriggered, this, changed);
        connect(slider, &QSlider::valueChanged, this, valueChanged);
    }
}

// Builds the preset bars of one page: a frame with the buttons of the presets that name the bar,
// and a progress bar that they share.
void SettingControls::addPresetBars(const QString& page, QGridLayout* grid) {
    for (const PresetBar& b : descriptor_.presetBars) {
        if (page != Latin(b.page)) continue;
        const int r = grid->rowCount();
        auto* group = new QGroupBox;
        group->setObjectName(Latin(b.bar) + QStringLiteral("Frame"));
        auto* g = new QGridLayout(group);
        QList<const Preset*> presets;
        for (const Preset& p : descriptor_.presets)
            if (Latin(p.bar) == Latin(b.bar)) presets.append(&p);
        // Three buttons to a line; a bar of more than one line of buttons
        // goes under them, else beside them.
        const int perLine = std::min<int>(3, std::max<int>(1, int(presets.size())));
        int most = 0;
        for (int i = 0; i < presets.size(); ++i) {
            const Preset& p = *presets[i];
            auto* button = Named(new QPushButton(Latin(p.caption)), p.button);
            button->setAutoDefault(false);
            g->addWidget(button, i / perLine, i % perLine);
            controls_.insert(Latin(p.button), button);
            order_.append(button);
            presetButtons_.append(button);
            const QString name = Latin(p.button);
            connect(button, &QPushButton::clicked, this, [this, name] { emit presetPressed(name); });
            // The bar's range fits the preset with the most steps, since all its presets share it.
            most = std::max(most, PresetSteps(p));
        }
        auto* bar = Named(new QProgressBar, b.bar);
        // A range of 0 to 0 would make QProgressBar show its moving busy display, hence at least
        // 1.
        bar->setRange(0, std::max(1, most));
        bar->setValue(0);
        bar->setFormat(QStringLiteral("%v / %m"));
        controls_.insert(Latin(b.bar), bar);
        // Five presets make two lines, so the bar goes below across three columns; two presets
        // leave it beside them in column 2.
        if (presets.size() > perLine)
            g->addWidget(bar, g->rowCount(), 0, 1, perLine);
        else
            g->addWidget(bar, 0, perLine);
        if (b.label) {
            const QString labelName = b.labelName ? Latin(b.labelName) : QString();
            grid->addWidget(modFormControls::NamedLabel(labelName, Latin(b.label)), r, 0, Qt::AlignVCenter);
            grid->addWidget(group, r, 1);
        } else {
            grid->addWidget(group, r, 0, 1, -1);
        }
    }
}

// Ties two check boxes so that a click on either sets the other. twins_ holds the pair in both
// directions, so one row of the two naming its twin is enough.
void SettingControls::linkTwins() {
    for (const Setting& row : descriptor_.settings) {
        if (!row.twin) continue;
        auto* one = qobject_cast<QCheckBox*>(Control(Latin(row.control)));
        auto* other = qobject_cast<QCheckBox*>(Control(Latin(row.twin)));
        if (!one || !other) continue;
        twins_.insert(one, other);
        twins_.insert(other, one);
        // A box in its third state leaves its twin alone.
        auto mirror = [](QCheckBox* from, QCheckBox* to) {
            if (from->checkState() != Qt::PartiallyChecked) to->setChecked(from->isChecked());
        };
        // setChecked emits no clicked, so the two boxes cannot set each other in a circle. This
        // slot was connected after the one in wireChanges: while changed(key) is told for a
        // clicked box, its twin still has the old state.
        connect(one, &QCheckBox::clicked, this, [=] { mirror(one, other); });
        connect(other, &QCheckBox::clicked, this, [=] { mirror(other, one); });
    }
}

// ---- Values ------------------------------------------------------------------------

ControlValue SettingControls::ValueOf(const Setting& row) const {
    ControlValue v;
    QWidget* c = Control(Latin(row.control));
    if (auto* edit = qobject_cast<QLineEdit*>(c)) {
        v.text = edit->text();
    } else if (auto* box = qobject_cast<QCheckBox*>(c)) {
        // The third state gives 2, a number for which BuildCommand makes no command.
        v.number = box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::Unchecked ? 0 : 2;
    } else if (qobject_cast<QRadioButton*>(c)) {
        // The list is in the table's order, so the number is the option's index wherever
        // optionOrder put it on screen. With nothing chosen it stays -1.
        const QList<QRadioButton*> options = Options(Latin(row.control));
        for (int i = 0; i < options.size(); ++i)
            if (options[i]->isChecked()) v.number = i;
    } else if (auto* slider = qobject_cast<QSlider*>(c)) {
        v.number = slider->value();
    }
    return v;
}

// Null for an unknown key and for a control that is not a text box; the callers use this to tell
// text settings from the others.
QLineEdit* SettingControls::editOf(const QString& key) const {
    const Setting* row = FindSetting(descriptor_, key);
    return row ? qobject_cast<QLineEdit*>(Control(Latin(row->control))) : nullptr;
}

std::optional<QString> SettingControls::TextOf(const QString& key) const {
    if (const QLineEdit* edit = editOf(key)) return edit->text();
    return std::nullopt;
}

std::optional<QString> SettingControls::TextBefore(const QString& key) const {
    if (const QLineEdit* edit = editOf(key)) return shown_.value(edit, edit->text());
    return std::nullopt;
}

// The value as one string for every kind of control: the text of a box, else the number, so a
// ticked check box gives "1" and a group without a choice "-1". Nothing when the key or its
// control does not exist.
std::optional<QString> SettingControls::ValueText(const QString& key) const {
    const Setting* row = FindSetting(descriptor_, key);
    if (!row || !Control(Latin(row->control))) return std::nullopt;
    const ControlValue v = ValueOf(*row);
    return qobject_cast<QLineEdit*>(Control(Latin(row->control))) ? v.text : QString::number(v.number);
}

// The value before the change that is being told. Text comes from shown_, check boxes and radio
// groups from the value noted at the press. A slider has no such entry and gives its present
// value, which is still the old one because actionTriggered comes before the move.
std::optional<QString> SettingControls::ValueBefore(const QString& key) const {
    if (editOf(key)) return TextBefore(key);
    if (const auto pressed = pressed_.constFind(key); pressed != pressed_.cend()) return *pressed;
    return ValueText(key);
}

// Whether the control can show a printed value: its kind has to fit the row's reading and a number
// has to lie in its range. Assign does not repeat these range checks.
bool SettingControls::Accepts(const Retrieval& row, const QString& printed) const {
    const QString value = readable(row, printed);
    QWidget* c = Control(Latin(row.control));
    switch (row.reading) {
    case Reading::Text:
        return qobject_cast<QLineEdit*>(c) != nullptr;
    case Reading::State:
    case Reading::OneTicks:
        // Tests whether a number was read, not the number itself, so "0" is accepted as well as
        // "1".
        return qobject_cast<QCheckBox*>(c) && NumberReading(row.reading, value, 0, 1);
    case Reading::Index:
        // Three options accept 0 to 2. A group without options has the range 0 to -1, which no
        // number meets.
        return NumberReading(row.reading, value, 0, int(Options(Latin(row.control)).size()) - 1).has_value();
    case Reading::Position:
        if (auto* slider = qobject_cast<QSlider*>(c))
            return NumberReading(row.reading, value, slider->minimum(), slider->maximum()).has_value();
        return false;
    }
    return false;
}

// Writes a value into its control, one that Accepts has passed or that ShowVariable hands on
// directly. A text that is no number leaves a number control as it was.
void SettingControls::Assign(const Retrieval& row, const QString& printed) {
    const QString value = readable(row, printed);
    QWidget* c = Control(Latin(row.control));
    if (auto* edit = qobject_cast<QLineEdit*>(c)) {
        edit->setText(value);
        return;
    }
    const std::optional<int> n = NumberReading(row.reading, value, INT_MIN, INT_MAX);
    if (!n) return;
    if (auto* box = qobject_cast<QCheckBox*>(c)) {
        box->setChecked(*n == 1);
        // Set here as well, because the link between twins follows only clicks and setChecked is
        // none.
        if (auto* twin = qobject_cast<QCheckBox*>(twins_.value(box))) twin->setChecked(*n == 1);
    } else if (qobject_cast<QRadioButton*>(c)) {
        if (QRadioButton* option = Options(Latin(row.control)).value(*n)) option->setChecked(true);
    } else if (auto* slider = qobject_cast<QSlider*>(c)) {
        slider->setValue(*n);
    }
}

// Shows a variable's value in each check box whose key is that variable, compared without case. It
// goes to Assign without Accepts; colour codes are removed there, so "1^7" ticks the box.
void SettingControls::ShowVariable(const QString& variable, const QString& value) {
    for (const Setting& row : descriptor_.settings)
        if (row.kind == Kind::CheckBox && row.key &&
            variable.compare(Latin(row.key), Qt::CaseInsensitive) == 0)
            Assign(Retrieval{.control = row.control, .reading = Reading::State}, value);
}

bool SettingControls::Offered(const QWidget* control) const {
    // What the dialog hides for the connected game is not missed.
    if (!control || control->isHidden()) return false;
    // A control on a nested page has more than one page above it, and a hidden tab at any of these
    // levels takes it out of the offer.
    for (QWidget* page : pages_)
        if (page->isAncestorOf(control))
            for (QTabWidget* tabs : tabs_)
                if (const int i = tabs->indexOf(page); i >= 0 && !tabs->isTabVisible(i)) return false;
    return true;
}

// ---- Number boxes and captions -------------------------------------------------------

bool SettingControls::HoldsNumber(const QString& key) const {
    const Setting* row = FindSetting(descriptor_, key);
    if (!row || !row->number) return true;
    const QLineEdit* edit = editOf(key);
    return !edit || IsNumber(edit->text());
}

void SettingControls::MarkNotNumber(const QString& key) {
    QLineEdit* edit = editOf(key);
    if (!edit) return;
    QPalette red = edit->palette();
    red.setColor(QPalette::Base, kNotNumberRed);
    red.setColor(QPalette::Text, Qt::white);
    edit->setPalette(red);
    // Tells the textChanged slot of the box that there is a mark to remove; without it the red
    // would stay after the admin corrects the text.
    edit->setProperty("notNumber", true);
}

// Makes a name for a row that an admin recognises: its caption and, in brackets, the tab it is on.
// "&Max players:" on a tab "&Server" gives "Max players (Server)".
QString SettingControls::CaptionOf(const Setting& row) const {
    // The label beside the box as the admin reads it; a box without one (a
    // perk's strength) goes by the named row before it on its page.
    const Setting* named = nullptr;
    for (const Setting& s : descriptor_.settings) {
        // The test for the row itself comes after this line, so a row's own label wins over an
        // earlier one. That test compares addresses: row has to be an element of
        // descriptor_.settings, as a copy would run on to the last named row of the page.
        if (Latin(s.page) == Latin(row.page) && s.label && *s.label && s.kind != Kind::Heading) named = &s;
        if (&s == &row) break;
    }
    QString caption;
    if (named && named->kind == Kind::CheckBox) {
        if (auto* box = qobject_cast<QCheckBox*>(Control(Latin(named->control)))) caption = box->text();
    } else if (named) {
        if (auto* label = tc1_->window()->findChild<QLabel*>(labelName(*named))) caption = label->text();
    }
    // Without a label to read, the control's own name serves, so the caption is not left blank.
    if (caption.isEmpty()) caption = Latin(row.control);
    caption.remove(QLatin1Char('&'));
    caption = caption.trimmed();
    if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
    // The page it stands on, the innermost one.
    QWidget* control = Control(Latin(row.control));
    // Climbs from the control through frames and other containers; the first registered page it
    // meets is the innermost. If that page is on no tab control, the caption goes out without
    // brackets.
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
