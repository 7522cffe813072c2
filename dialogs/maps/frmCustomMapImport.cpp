/*
 * Copies a JPEG the user chooses into the picture folder of one game, under its own or a newly
 * typed name. The constructor makes a radio button for each game that has such a folder and keeps
 * the folders in a list parallel to the buttons. The checked button alone decides the destination,
 * which is worked out afresh whenever it is shown, opened or copied to. Pressing the import button
 * with no game chosen starts a timer that runs a hint down the buttons; otherwise the file box,
 * the rename question and the name box follow in turn, and a table supplies the message for the
 * outcome.
 */
#include "dialogs/maps/frmCustomMapImport.h"

#include "core/Games.h"
#include "core/modGeneral.h"
#include "core/modMultiLanguage.h"
#include "dialogs/maps/PictureImport.h"
#include "platform/App.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

void clear(QRadioButton* button) {
    // A button of an exclusive group cannot be cleared while it is the
    // group's only chosen one.
    button->setAutoExclusive(false);
    // This emits toggled when the button was checked, so the destination label follows a cleared
    // button too.
    button->setChecked(false);
    button->setAutoExclusive(true);
}

// What each end of an import says; the texts the window shows of its own
// accord carry the information icon, its refusals the error icon.
struct Result {
    PictureImport::Outcome outcome;
    const char* text;
    Prompt::Icon icon;
};
const Result kResults[] = {
    {PictureImport::Outcome::Copied, "File copy successful.", Prompt::Icon::Information},
    {PictureImport::Outcome::NotWritten, "File copy fail.", Prompt::Icon::Information},
    {PictureImport::Outcome::Cancelled, "The import has been cancelled.", Prompt::Icon::Information},
    {PictureImport::Outcome::NotAPicture, "The chosen file is not a picture.", Prompt::Icon::Critical},
    {PictureImport::Outcome::NameRefused, "This name cannot be used for a picture file.",
     Prompt::Icon::Critical},
};

// An outcome without a row in the table would show no message, so a new one needs its row.
void report(PictureImport::Outcome outcome) {
    for (const Result& r : kResults)
        if (r.outcome == outcome)
            Prompt::MsgBox(QString::fromLatin1(r.text), Prompt::Buttons::Ok, r.icon,
                           QString::fromLatin1(App::ProductName));
}

} // namespace

frmCustomMapImport::frmCustomMapImport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCustomMapImport"));
    setWindowTitle(QStringLiteral("Import custom map pictures"));
    setModal(true);

    fraGame = new QGroupBox;
    fraGame->setObjectName(QStringLiteral("fraGame"));
    auto* games = new QVBoxLayout(fraGame);
    // The games whose pictures the window imports, in the table's order.
    for (const Games::Game& game : Games::All()) {
        // Skipped before either list grows, so a button and its folder keep the same index.
        if (!game.mapPictureFolder || !*game.mapPictureFolder) continue;
        auto* button = new QRadioButton(QString::fromLatin1(game.longName));
        button->setObjectName(QLatin1String("rb") + QString::fromLatin1(game.mapPictureFolder).toUpper());
        games->addWidget(button);
        gameButtons_ << button;
        gameFolders_ << game.mapPictureFolder;
        // toggled fires on clearing as well as on choosing, so the label goes back to MapsCustom
        // when the hint ends. The label is created further down, hence the test.
        connect(button, &QRadioButton::toggled, this, [this] {
            if (lblDestination) lblDestination->setText(DestinationFolder());
        });
    }

    lblExplainSize = new QLabel(QStringLiteral(
        "Don't worry about the dimensions, CoD VN fits the picture automatically to the picturebox."));
    lblExplainSize->setObjectName(QStringLiteral("lblExplainSize"));
    lblExplainCopyPaste = new QLabel(
        QStringLiteral("You can also manually copy/paste the .jpg files into the destination folder:"));
    lblExplainCopyPaste->setObjectName(QStringLiteral("lblExplainCopyPaste"));
    lblDestination = new QLabel;
    lblDestination->setObjectName(QStringLiteral("lblDestination"));
    for (QLabel* label : {lblExplainSize, lblExplainCopyPaste, lblDestination}) {
        // Plain text keeps a folder path from being read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
    }
    lblDestination->setCursor(Qt::PointingHandCursor);
    QFont link = lblDestination->font();
    link.setUnderline(true);
    lblDestination->setFont(link);
    lblDestination->setForegroundRole(QPalette::Link);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release.
    lblDestination->installEventFilter(this);

    cmdImport = new QPushButton(QStringLiteral("Search picture"));
    cmdImport->setObjectName(QStringLiteral("cmdImport"));
    cmdImport->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Close"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdImport);
    buttons->addWidget(cmdCancel);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fraGame);
    v->addWidget(lblExplainSize);
    v->addSpacing(6);
    v->addWidget(lblExplainCopyPaste);
    v->addWidget(lblDestination);
    v->addStretch(1);
    v->addLayout(buttons);
    setMinimumWidth(460);

    tmrFlashRadio.setObjectName(QStringLiteral("tmrFlashRadio"));
    tmrFlashRadio.setInterval(250);
    connect(&tmrFlashRadio, &QTimer::timeout, this, &frmCustomMapImport::tmrFlashRadio_Timer);
    connect(cmdImport, &QPushButton::clicked, this, &frmCustomMapImport::cmdImport_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);

    // Runs after the widgets have been created, named and placed under the window.
    modMultiLanguage::ApplyLanguage(this);
    // The label names the folder, whatever the language file says.
    lblDestination->setText(DestinationFolder());
}

QString frmCustomMapImport::ChosenFolder() const {
    for (int i = 0; i < gameButtons_.size(); ++i)
        if (gameButtons_[i]->isChecked()) return QString::fromLatin1(gameFolders_[i]);
    return {};
}

QString frmCustomMapImport::DestinationFolder() const {
    const QString folder = ChosenFolder();
    return folder.isEmpty() ? App::File(QStringLiteral("MapsCustom")) : PictureImport::GameFolder(folder);
}

void frmCustomMapImport::cmdImport_Click() {
    // No game, no import: the hint starts instead of a message, and the user has to press again
    // after choosing.
    if (ChosenFolder().isEmpty()) {
        tmrFlashRadio.start();
        return;
    }
    // The boxes let the window's events run (the hint goes on, the window
    // may close): the game is read at the moment of the copy.
    QPointer<frmCustomMapImport> self(this);
    Prompt::OwnerScope owner(this);
    const QString chosen = Prompt::OpenFile(QStringLiteral("Choose a map picture"), QDir::homePath(),
                                            QStringLiteral("JPEG pictures (*.jpg)"));
    // The window may have been destroyed while the box was open; from here on no member may be
    // touched without this test.
    if (!self) return;
    if (chosen.isEmpty()) {
        report(PictureImport::Outcome::Cancelled);
        return;
    }
    const Prompt::Answer rename =
        Prompt::MsgBox(QStringLiteral("Do you want to rename the file?"), Prompt::Buttons::YesNo,
                       Prompt::Icon::Warning, QString::fromLatin1(App::ProductName));
    if (!self) return;
    // The file's own name stands unless the user answers Yes and types a usable one.
    QString target = PictureImport::OwnName(chosen);
    if (rename == Prompt::Answer::Yes) {
        const QString typed =
            Prompt::InputBox(QStringLiteral("How do you want to call the picture (without extension)?"),
                             QStringLiteral("Rename file"), QString());
        // An empty name ends the import without a message, unlike an empty file choice, which is
        // reported as cancelled.
        if (!self || typed.isEmpty()) return;
        const std::optional<QString> name = PictureImport::TypedName(typed);
        if (!name) {
            report(PictureImport::Outcome::NameRefused);
            return;
        }
        target = *name;
    }
    const QString folder = ChosenFolder();
    // The choice can be gone by now, for example when the hint cleared its last button while a box
    // was open; then nothing is copied.
    if (folder.isEmpty()) return;
    report(PictureImport::Copy(chosen, PictureImport::GameFolder(folder), target));
}

// One step of the hint for each timer tick. With three buttons hintSteps() is 4: steps 1 to 3
// check buttons 0, 1 and 2 in turn, each after the first clearing the one before, and step 4
// clears the last, stops the timer and sets pb1 back to 0. At 250 ms a step the run takes one
// second.
void frmCustomMapImport::tmrFlashRadio_Timer() {
    ++pb1;
    const QList<QRadioButton*>& buttons = gameButtons_;
    if (pb1 >= 1 && pb1 < hintSteps()) {
        buttons[pb1 - 1]->setChecked(true);
        if (pb1 >= 2) clear(buttons[pb1 - 2]);
    } else if (pb1 == hintSteps()) {
        clear(buttons.last());
        tmrFlashRadio.stop();
        pb1 = 0;
    }
}

void frmCustomMapImport::endHint() {
    // Without a running hint the checked button is the user's own choice and must stay.
    if (!tmrFlashRadio.isActive()) return;
    tmrFlashRadio.stop();
    // After step pb1 the hint's button is the one at pb1 - 1. Before the first tick pb1 is 0 and
    // there is nothing to clear.
    if (pb1 >= 1 && pb1 < hintSteps()) clear(gameButtons_[pb1 - 1]);
    pb1 = 0;
}

void frmCustomMapImport::hideEvent(QHideEvent* event) {
    // Nobody sees the hint any more: it ends as it would have ended.
    endHint();
    QDialog::hideEvent(event);
}

void frmCustomMapImport::lblDestination_Click() {
    // Opens the folder worked out now, which is MapsCustom itself while no game is chosen.
    modGeneral::OpenWithShell(this, DestinationFolder());
}

bool frmCustomMapImport::eventFilter(QObject* watched, QEvent* event) {
    // Only a left button released inside the label counts, so a press dragged off it opens
    // nothing.
    if (watched == lblDestination && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        lblDestination->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        lblDestination_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
