/*
 * Lists the Admin Control files of one folder as a flat tree and opens the double-clicked one as a
 * limited profile. The constructor builds the controls and fills the tree, and each show event
 * empties and refills it. An entry's text is its file name without the extension, and that text is
 * all the opening step gets. A double-click passes from the event filter through a zero timer to
 * tvProfiles_DblClick, which emits profileOpened once a window has come back.
 */
#include "profiles/pageBackstageProfilesLimited.h"

#include "core/Twips.h"
#include "core/modINIFile.h"
#include "core/modMultiLanguage.h"
#include "profiles/ProfileStore.h"
#include "profiles/modAdminControl.h"
#include "profiles/modLimitedProfiles.h"
#include "profiles/pageBackstageProfiles.h"

#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

pageBackstageProfilesLimited::pageBackstageProfilesLimited(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pageBackstageProfilesLimited"));
    // The controls must exist first: ApplyLanguage works on this page's widgets, and Form_Load
    // fills tvProfiles, which is null until buildControls has run.
    buildControls();
    modMultiLanguage::ApplyLanguage(this);
    Form_Load();
}

pageBackstageProfilesLimited::~pageBackstageProfilesLimited() = default;

void pageBackstageProfilesLimited::buildControls() {
    Label1 = new QLabel(QStringLiteral("Profiles"));
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont big = Label1->font();
    big.setPointSizeF(big.pointSizeF() * 1.35);
    Label1->setFont(big);
    // Subtracting two rounded positions keeps the label's lower edge on the rounded 480 twip mark.
    // At 15 twips to a pixel this is 32 - 16 = 16 pixels.
    Label1->setFixedHeight(Twips::NearestPixels(480) - Twips::NearestPixels(240));

    lblBackstageSeparator1 = new QFrame;
    lblBackstageSeparator1->setObjectName(QStringLiteral("lblBackstageSeparator1"));
    lblBackstageSeparator1->setFrameShape(QFrame::HLine);
    lblBackstageSeparator1->setFrameShadow(QFrame::Sunken);
    lblBackstageSeparator1->setFixedSize(Twips::NearestPixels(5415), 2);

    tvProfiles = new QTreeWidget;
    tvProfiles->setObjectName(QStringLiteral("tvProfiles"));
    tvProfiles->setHeaderHidden(true);
    tvProfiles->setRootIsDecorated(false);
    tvProfiles->setIconSize(QSize(16, 16));
    tvProfiles->setSelectionMode(QAbstractItemView::SingleSelection);
    tvProfiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvProfiles->setExpandsOnDoubleClick(false);
    tvProfiles->setFixedWidth(Twips::NearestPixels(5055));
    // An item view gets its mouse events at the viewport, so a filter on the tree itself would
    // miss the double-click.
    tvProfiles->viewport()->installEventFilter(this);

    lblBackstageSeparator4 = new QFrame;
    lblBackstageSeparator4->setObjectName(QStringLiteral("lblBackstageSeparator4"));
    lblBackstageSeparator4->setFrameShape(QFrame::VLine);
    lblBackstageSeparator4->setFrameShadow(QFrame::Sunken);
    lblBackstageSeparator4->setFixedWidth(2);

    // Left column: the title at 240 twips, its line at 480, the tree from
    // 840 down to 1060 twips above the bottom.
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, Twips::NearestPixels(240), 0, Twips::NearestPixels(1060));
    left->setSpacing(0);
    left->addWidget(Label1);
    left->addWidget(lblBackstageSeparator1);
    // The last 2 is the separator's own height. At 15 twips to a pixel the gap is 56 - 32 - 2 = 22
    // pixels.
    left->addSpacing(Twips::NearestPixels(840) - Twips::NearestPixels(480) - 2);
    left->addWidget(tvProfiles, 1);

    // The divider runs from 120 twips to the bottom.
    auto* divider = new QVBoxLayout;
    divider->setContentsMargins(0, Twips::NearestPixels(120), 0, 0);
    divider->addWidget(lblBackstageSeparator4);

    // The widgets were created without a parent; adding their layouts to this one makes them
    // children of the page, which then deletes them.
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(Twips::NearestPixels(360), 0, 0, 0);
    root->setSpacing(0);
    root->addLayout(left);
    // The separator, 5415 twips wide, sets the left column's width, so this gap puts the divider
    // 5880 twips from the page's left edge.
    root->addSpacing(Twips::NearestPixels(5880) - Twips::NearestPixels(360) - Twips::NearestPixels(5415));
    root->addLayout(divider);
    root->addStretch(1);
}

// ---- Load and layout ----------------------------------------------------------

void pageBackstageProfilesLimited::Form_Load() {
    FillProfileTree();
}

// FillProfileTree only adds entries. Without the clearing, a deleted file would stay listed and a
// changed Game key would keep its old icon. The selection is lost with the old items.
void pageBackstageProfilesLimited::showEvent(QShowEvent* event) {
    // Files copied into or deleted from ProfilesAC show without a restart.
    tvProfiles->clear();
    FillProfileTree();
    QWidget::showEvent(event);
}

void pageBackstageProfilesLimited::Form_Resize() {
    if (layout()) {
        layout()->invalidate();
        layout()->activate();
    }
}

int pageBackstageProfilesLimited::ProfileGameIcon(const QString& name, const QString& folder) {
    const QString game = modINIFile::ReadIniValue(folder + QLatin1Char('/') + name + QStringLiteral(".ini"),
                                                  name, QStringLiteral("Game"));
    return ProfileStore::GameIcon(game);
}

void pageBackstageProfilesLimited::FillProfileTree() {
    const QString folder = modAdminControl::Folder();
    // The name filter ignores case, so on a case-sensitive file system two files that differ only
    // in the case of their extension both match and give the same name below.
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*") + modAdminControl::Extension}, QDir::Files | QDir::Hidden,
                               QDir::Name | QDir::IgnoreCase);
    const qsizetype extension = qsizetype(qstrlen(modAdminControl::Extension));
    for (const QString& file : files) {
        const QString name = file.chopped(extension);
        // The entry's key is its name: a name listed already is not added again.
        if (name.isEmpty() ||
            !tvProfiles->findItems(name, Qt::MatchFixedString | Qt::MatchCaseSensitive).isEmpty())
            continue;
        auto* item = new QTreeWidgetItem(tvProfiles, QStringList{name});
        const int icon = ProfileGameIcon(name, folder);
        item->setIcon(0, pageBackstageProfiles::ProfileIcon(icon));
        item->setData(0, Qt::UserRole, icon);
    }
}

// ---- Opening ----------------------------------------------------------------------

bool pageBackstageProfilesLimited::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tvProfiles->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // Opening runs after the tree has handled the click.
        QTimer::singleShot(0, this, &pageBackstageProfilesLimited::tvProfiles_DblClick);
    }
    // The base class returns false, so the tree still gets the double-click and can update its
    // current item before the timer fires.
    return QWidget::eventFilter(watched, event);
}

void pageBackstageProfilesLimited::tvProfiles_DblClick() {
    const QTreeWidgetItem* item = tvProfiles->currentItem();
    // The current item need not be a selected one, so both are checked before opening.
    if (!item || !item->isSelected()) return;
    if (const ServerWindow window = modLimitedProfiles::OpenLimitedProfile(item->text(0)))
        emit profileOpened(window);
}
