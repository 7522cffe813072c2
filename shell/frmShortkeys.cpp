/*
 * Shows the shortcut chords, edits the say texts and the switch that turns checking off, and
 * records the names of the enable and disable keys. The table kRows drives the window: the
 * constructor makes a caption for each row and files it in captions_ by control name, and later
 * passes over the table look it up there. The switch and the say texts are stored only by
 * cmdApply_Click, to Preferences and Other.ini. A key name takes another path: frmShortkeysSetKeys
 * catches a key press, stores its name on Save and then has its owner rebuild the captions with
 * LoadKeys.
 */
#include "shell/frmShortkeys.h"

#include "core/DialogRegistry.h"
#include "core/Preferences.h"
#include "core/modINIFile.h"
#include "core/modMultiLanguage.h"
#include "core/modOnTop.h"
#include "platform/App.h"
#include "platform/KeyState.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One chord of the list: its explanation, its caption, and whether the
// stored disable key (else the enable key) stands in front of its key.
struct ChordRow {
    // Object name of the label that shows the explanation.
    const char* explainName;
    const char* explain;
    // Object name of the caption label and also its key in captions_, so it must differ from row
    // to row; a repeated name would replace the earlier label there.
    const char* captionName;
    const char* key; // the caption after the modifier
    // Rows that leave this out belong to the enable side.
    bool disableSide = false;
};

// The order matters: the last kSayRows rows go beside the edit boxes, and the ones before them
// fill the two-column list from top to bottom. A new chord therefore belongs ahead of the say
// rows.
const ChordRow kRows[] = {
    {"lblEnableExplain", "Enable: ", "lblEnable", " + Num +"},
    {"lblDisableExplain", "Disable: ", "lblDisable", " + Num -"},
    {"lblMapRestartExplain", "Map Restart: ", "lblRestart", " + Num 0"},
    {"lblFastRestartExplain", "Fast Restart: ", "lblFRestart", " + Num 1"},
    {"lblNextMapExplain", "Next Map: ", "lblRotate", " + Num Del"},
    {"lblVote1Explain", "Enable Vote: ", "lblEnVote", " + F1"},
    {"lblVote0Explain", "Disable Vote: ", "lblDisVote", " + F1", true},
    {"lblKillcam1Explain", "Enable Killcam: ", "lblEnCam", " + F2"},
    {"lblKillcam0Explain", "Disable Killcam: ", "lblDisCam", " + F2", true},
    {"lblTeamIcons1Explain", "Enable Teamicons: ", "lblEnTI", " + F3"},
    {"lblTeamIcons0Explain", "Disable Teamicons: ", "lblDisTI", " + F3", true},
    {"lblFF1Explain", "FF On: ", "lblFFOn", " + F5"},
    {"lblFF0Explain", "FF Off: ", "lblFFOff", " + F6"},
    {"lblFF2Explain", "FF Reflect: ", "lblFFReflect", " + F7"},
    {"lblFF3Explain", "FF Shared: ", "lblFFShared", " + F8"},
    {"lblFreeLook1Explain", "Enable Free look: ", "lblEnLook", " + F9"},
    {"lblFreeLook0Explain", "Disable Free look: ", "lblDisLook", " + F9", true},
    {"lblEnemySpec1Explain", "Enable Enemy spec: ", "lblEnESpec", " + F10"},
    {"lblEnemySpec0Explain", "Disable Enemy spec: ", "lblDisESpec", " + F10", true},
    {"lblTeambalance1Explain", "Teambalance ON:", "lblEnBalance", " + F11"},
    {"lblTeambalance0Explain", "Teambalance OFF:", "lblDisBalance", " + F11", true},
    {"lblMakePBSSExplain", "Make PB SS: ", "lblPB", " + Home"},
    {"lblPromoteToolExplain", "Promote this tool: ", "lblPromote", " + Del"},
    {"lblCurrentTimeExplain", "Display current time: ", "lblCurTime", " + End"},
    {"lblIngameMenuExplain", "Ingame menu:", "lblIngame", " + Num *"},
    // The say rows sit beside their edit boxes.
    {"lblSay1Explain", "Say:", "lblSay1", " + Num 3"},
    {"lblSay2Explain", "Say:", "lblSay2", " + Num 6"},
    {"lblSay3Explain", "Say:", "lblSay3", " + Num 9"},
};
// Counts the say rows at the end of kRows, the edit boxes and the Say1 to Say3 keys in Other.ini,
// so these have to change together.
constexpr int kSayRows = 3;

QString otherIni() {
    return App::File(QStringLiteral("Other.ini"));
}

// Plain text keeps Qt from reading a caption as markup. The parent owns the label.
QLabel* label(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

QPushButton* button(const char* name, const char* text, QWidget* parent) {
    auto* b = new QPushButton(QLatin1String(text), parent);
    b->setObjectName(QLatin1String(name));
    // A QDialog would otherwise let Enter press one of its buttons, for example while the user
    // types a say text.
    b->setAutoDefault(false);
    return b;
}

// The 74 named keys by virtual-key code.
QHash<int, QString> keyNames() {
    // Both page keys, 33 and 34, carry the same name, so a stored name does not always lead back
    // to a single code.
    QHash<int, QString> names{
        {3, "vbKeyCancel"},    {8, "vbKeyBack"},      {9, "vbKeyTab"},         {12, "vbKeyClear"},
        {13, "vbKeyReturn"},   {16, "vbKeyShift"},    {17, "vbKeyControl"},    {18, "vbKeyMenu"},
        {19, "vbKeyPause"},    {20, "vbKeyCapital"},  {27, "vbKeyEscape"},     {32, "vbKeySpace"},
        {33, "vbKeyPage"},     {34, "vbKeyPage"},     {37, "vbKeyLeft"},       {38, "vbKeyUp"},
        {39, "vbKeyRight"},    {40, "vbKeyDown"},     {41, " vbKeySelect"},    {42, "vbKeyPrint"},
        {43, "vbKeyExecute"},  {44, "vbKeySnapshot"}, {45, "vbKeyInsert"},     {47, "vbKeyHelp"},
        {98, "vbKeyNumpad2"},  {100, "vbKeyNumpad4"}, {101, "vbKeyNumpad5"},   {103, "vbKeyNumpad7"},
        {104, "vbKeyNumpad8"}, {107, "vbKeyAdd"},     {108, "vbKeySeparator"}, {109, "vbKeySubtract"},
        {110, "vbKeyDecimal"}, {111, "vbKeyDivide"},  {144, "vbKeyNumlock"},
    };
    // The codes of the digit row are the characters' own: 5 is 48 + 5 = 53 and becomes "vbKey5".
    for (int d = 0; d <= 9; ++d)
        names.insert(48 + d, QStringLiteral("vbKey%1").arg(d));
    // Every letter but X and Y.
    for (char c = 'A'; c <= 'Z'; ++c)
        if (c != 'X' && c != 'Y') names.insert(int(c), QStringLiteral("vbKey") + QLatin1Char(c));
    // F12 is 111 + 12 = 123 and F16 is 127. F1 to F11, codes 112 to 122, have no entry, so KeyName
    // gives an empty name for them.
    for (int f = 12; f <= 16; ++f)
        names.insert(111 + f, QStringLiteral("vbKeyF%1").arg(f));
    return names;
}

} // namespace

// Builds the widgets first and fills them last, because the closing loop looks up every row's
// caption in captions_ and uses the pointer unchecked.
frmShortkeys::frmShortkeys(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmShortkeys"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Shortkeys preferences"));

    auto* layout = new QVBoxLayout(this);
    auto* keys = new QGroupBox(QStringLiteral("Keys"), this);
    keys->setObjectName(QStringLiteral("frameKeys"));
    auto* grid = new QGridLayout(keys);
    const int listed = int(std::size(kRows)) - kSayRows;
    // Rounds up so that an odd row goes to the left half: 25 listed chords give 13 on the left and
    // 12 on the right.
    const int perColumn = (listed + 1) / 2;
    for (int i = 0; i < listed; ++i) {
        const ChordRow& r = kRows[i];
        const int column = (i / perColumn) * 2;
        grid->addWidget(label(r.explainName, QLatin1String(r.explain), keys), i % perColumn, column);
        // Made empty; its text comes at the end of the constructor, after ApplyLanguage has run.
        QLabel* caption = label(r.captionName, QString(), keys);
        caption->setProperty("langKeep", true);
        grid->addWidget(caption, i % perColumn, column + 1);
        captions_.insert(QLatin1String(r.captionName), caption);
    }
    layout->addWidget(keys);

    auto* says = new QGroupBox(QStringLiteral("Say texts"), this);
    says->setObjectName(QStringLiteral("frameSay"));
    auto* sayGrid = new QGridLayout(says);
    // Addresses of the members, so the loop can create the boxes and set txtSay1 to txtSay3 in one
    // go.
    QLineEdit** edits[kSayRows] = {&txtSay1, &txtSay2, &txtSay3};
    for (int i = 0; i < kSayRows; ++i) {
        // With 25 listed rows these are rows 25 to 27, so box i, its chord and the key Say(i + 1)
        // stay in step.
        const ChordRow& r = kRows[listed + i];
        sayGrid->addWidget(label(r.explainName, QLatin1String(r.explain), says), i, 0);
        *edits[i] = new QLineEdit(says);
        (*edits[i])->setObjectName(QStringLiteral("txtSay%1").arg(i + 1));
        sayGrid->addWidget(*edits[i], i, 1);
        QLabel* caption = label(r.captionName, QString(), says);
        caption->setProperty("langKeep", true);
        sayGrid->addWidget(caption, i, 2);
        captions_.insert(QLatin1String(r.captionName), caption);
    }
    sayGrid->setColumnStretch(1, 1);
    layout->addWidget(says);

    auto* setRow = new QHBoxLayout;
    setRow->addWidget(label("lblEnableKey", QStringLiteral("Set Enable key."), this));
    cmdEnableKey = button("cmdEnableKey", "Set", this);
    setRow->addWidget(cmdEnableKey);
    setRow->addSpacing(16);
    setRow->addWidget(label("lblDisableKey", QStringLiteral("Set Disable key."), this));
    cmdDisableKey = button("cmdDisableKey", "Set", this);
    setRow->addWidget(cmdDisableKey);
    setRow->addStretch(1);
    layout->addLayout(setRow);

    ckShutdown = new QCheckBox(QStringLiteral("Don't even check to enable/disable shortkeys!"), this);
    ckShutdown->setObjectName(QStringLiteral("ckShutdown"));
    layout->addWidget(ckShutdown);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK = button("cmdOK", "OK", this);
    cmdCancel = button("cmdCancel", "Cancel", this);
    cmdApply = button("cmdApply", "Apply", this);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdApply);
    layout->addLayout(buttons);

    // Closed is gone: the next opening starts afresh from the stored values.
    connect(this, &QDialog::finished, this, [this] {
        setAttribute(Qt::WA_DeleteOnClose);
        // The deletion waits for the event loop, so a click handler that has just ended the
        // dialog, such as OK's, still returns into a live object.
        deleteLater();
    });
    connect(cmdApply, &QPushButton::clicked, this, &frmShortkeys::cmdApply_Click);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        cmdApply_Click();
        accept();
    });
    // Drops unsaved edits to the switch and the say texts. Key names saved through the Set windows
    // are already stored and stay.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdEnableKey, &QPushButton::clicked, this, [this] { openSetKeys(true); });
    connect(cmdDisableKey, &QPushButton::clicked, this, [this] { openSetKeys(false); });

    // Opening: language, top-most, the stored switch and say texts, and the
    // captions as the poller reads them (Ctrl and Alt).
    modMultiLanguage::ApplyLanguage(this);
    modOnTop::SetTopMost(this, true);
    // Ticked as the poller reads the switch: anything but a number other
    // than 1, nothing stored included, keeps it from checking.
    const auto shutdown = Preferences::Number(Preferences::ShortkeysShutdown);
    // Nothing stored or 1 ticks the box; 0 or 2 leaves it clear.
    ckShutdown->setChecked(!shutdown || *shutdown == 1);
    for (int i = 0; i < kSayRows; ++i)
        (*edits[i])->setText(modINIFile::ReadIniValue(otherIni(), QStringLiteral("ShortkeySay"),
                                                      QStringLiteral("Say%1").arg(i + 1)));
    // At opening lblEnVote reads "Ctrl + F1" and lblDisVote "Alt + F1". The stored key names
    // appear only once LoadKeys has run, after a Save in the Set window.
    for (const ChordRow& r : kRows)
        captions_.value(QLatin1String(r.captionName))
            ->setText(QLatin1String(r.disableSide ? "Alt" : "Ctrl") + QLatin1String(r.key));
}

// The factory keeps its own copy of applied but only a weak pointer to context. If context is gone
// when the window opens, the window works without a listener; if it goes later, Qt drops the
// connection.
void frmShortkeys::Register(QObject* context, std::function<void(bool checking)> applied) {
    DialogRegistry::RegisterFactory(
        QStringLiteral("frmShortkeys"),
        [context = QPointer<QObject>(context), applied](QWidget* parent) -> QDialog* {
            auto* dialog = new frmShortkeys(parent);
            if (context) connect(dialog, &frmShortkeys::checkingApplied, context, applied);
            return dialog;
        });
}

// Puts the stored name in front of each row's key and strips the prefix: "vbKeyO" with " + F1"
// becomes "O + F1". With an empty name the caption starts at the plus sign. Reads Preferences, so
// a new name has to be written before the call.
void frmShortkeys::LoadKeys() {
    const QString enable = Preferences::Text(Preferences::ShortkeysEnableKey);
    const QString disable = Preferences::Text(Preferences::ShortkeysDisableKey);
    for (const ChordRow& r : kRows)
        captions_.value(QLatin1String(r.captionName))
            ->setText(QString((r.disableSide ? disable : enable) + QLatin1String(r.key))
                          .remove(QLatin1String("vbKey")));
}

void frmShortkeys::cmdApply_Click() {
    const bool off = ckShutdown->isChecked();
    Preferences::Write(Preferences::ShortkeysShutdown, off ? QStringLiteral("1") : QStringLiteral("0"));
    // The box says "don't check", so the signal carries its opposite: ticked stores "1" and emits
    // false. The switch is already stored when listeners hear this, but the say texts are not, so
    // a directly called listener would still read the old ones.
    emit checkingApplied(!off);
    const QLineEdit* edits[kSayRows] = {txtSay1, txtSay2, txtSay3};
    for (int i = 0; i < kSayRows; ++i)
        modINIFile::WriteIniValue(otherIni(), QStringLiteral("ShortkeySay"),
                                  QStringLiteral("Say%1").arg(i + 1), edits[i]->text());
}

// Each call makes a new window, which deletes itself on closing. The texts are set after its
// constructor because that runs ApplyLanguage and knows nothing of which key is meant.
void frmShortkeys::openSetKeys(bool enable) {
    auto* keys = new frmShortkeysSetKeys(this);
    keys->show();
    keys->setWindowTitle(enable ? QStringLiteral("Set Enable key...") : QStringLiteral("Set Disable key..."));
    keys->lblExplain->setText(enable ? QStringLiteral("Press key for Enable key.")
                                     : QStringLiteral("Press key for Disable key."));
    // More than a display: cmdSave_Click compares this text to choose the preference, so both
    // places must use the same two words.
    keys->lblWhich->setText(enable ? QStringLiteral("ENABLE") : QStringLiteral("DISABLE"));
}

// Serves either key; openSetKeys says which one afterwards. The owner is held through a QPointer,
// which turns null if that window is destroyed.
frmShortkeysSetKeys::frmShortkeysSetKeys(frmShortkeys* owner) : QDialog(owner), owner_(owner) {
    setObjectName(QStringLiteral("frmShortkeysSetKeys"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    lblExplain = label("lblExplain", QStringLiteral("Press the key you want."), this);
    lblWhich = label("lblWhich", QString(), this);
    lblKey = label("lblKey", QString(), this);
    QFont big = lblKey->font();
    big.setBold(true);
    lblKey->setFont(big);
    layout->addWidget(lblExplain);
    layout->addWidget(lblWhich);
    layout->addWidget(lblKey);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSave = button("cmdSave", "Save", this);
    cmdCancel = button("cmdCancel", "Cancel", this);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, &frmShortkeysSetKeys::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    // Every key press reaches the form before its buttons.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // The loop above covers only the children that exist by now, so widgets have to be created
    // before it. The dialog itself is not among its own children and needs its own filter.
    installEventFilter(this);
    modMultiLanguage::ApplyLanguage(this);
    resize(320, 140);
}

QString frmShortkeysSetKeys::KeyName(int vk) {
    // Built on the first call and kept for all later ones.
    static const QHash<int, QString> names = keyNames();
    return names.value(vk);
}

bool frmShortkeysSetKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Each press replaces the last one, and a key without a name empties the label.
        lblKey->setText(KeyName(KeyState::VirtualKeyOf(*static_cast<QKeyEvent*>(event))));
        // Swallows the press, so Enter, Space, Tab and Escape are recorded like other keys and do
        // not press a button, move the focus or close the window.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmShortkeysSetKeys::cmdSave_Click() {
    // Any other text in lblWhich stores nothing, though the window still closes. The name is taken
    // from the label as it stands, so Save before a key press writes an empty one.
    if (lblWhich->text() == QLatin1String("ENABLE"))
        Preferences::Write(Preferences::ShortkeysEnableKey, lblKey->text());
    else if (lblWhich->text() == QLatin1String("DISABLE"))
        Preferences::Write(Preferences::ShortkeysDisableKey, lblKey->text());
    // Comes after the write, because LoadKeys reads the names back from Preferences.
    if (owner_) owner_->LoadKeys();
    close();
}
