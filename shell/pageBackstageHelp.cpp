/*
 * Builds the help page in two columns, web buttons on the left and program, game and translation
 * details on the right, with a separator between them. The constructor creates the controls with
 * some labels still empty, then Form_Load fills those and Form_Resize places the separator, so
 * both must run after everything is made. Later, each showing renews the state of the buttons and
 * each resize the separator's height. Positions are in twips and go through Twips::NearestPixels.
 */
#include "shell/pageBackstageHelp.h"

#include "core/Twips.h"
#include "core/WebServices.h"
#include "core/modINIFile.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/Shell.h"
#include "platform/ribbon/RibbonBackstageButton.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// Where the columns stand: the left one, the separator, the right one.
constexpr int kLeftColumn = 360;
// The left column ends at 360 + 5055 = 5415 and the right one starts at 6360, so this is about the
// middle of the gap.
constexpr int kSeparatorLeft = 5880;
constexpr int kRightColumn = 6360;
// The separator starts this far below the top and is this much shorter than
// the page.
constexpr int kSeparatorTop = 120;
constexpr int kSeparatorShortBy = 60;

// The games and versions the program works with, as the page lists them.
constexpr const char* kCompatible[] = {
    "Call of Duty - 1.5",      "Call of Duty: United Offensive - 1.5", "Call of Duty 2 - 1.3",
    "Call of Duty 4 - 1.7",    "Call of Duty: World at War - 1.6",     "Call of Duty: Modern Warfare 2",
    "Call of Duty: Black Ops",
};

QFont pageFont(double points, bool bold) {
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel* line(const QString& text, const char* name = nullptr) {
    // Has no parent yet: the page adopts it once the column it is added to becomes part of the
    // page's layout.
    auto* label = new QLabel(text);
    if (name) label->setObjectName(QLatin1String(name));
    // Texts can come from a language file, such as the translator's name; as plain text, any
    // markup in them is shown literally.
    label->setTextFormat(Qt::PlainText);
    label->setFont(pageFont(9, false));
    return label;
}

// A heading: bold grey over a thin line.
QLabel* heading(QVBoxLayout* column, const QString& text, const char* name = nullptr) {
    QLabel* label = line(text, name);
    label->setFont(pageFont(9.75, true));
    QPalette grey = label->palette();
    grey.setColor(QPalette::WindowText, QColor(91, 91, 91));
    label->setPalette(grey);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setFixedHeight(2);
    // The space is added ahead of the label, so the first heading of a column also stands this far
    // below what precedes it, or below the column's top.
    column->addSpacing(Twips::NearestPixels(240));
    column->addWidget(label);
    column->addWidget(rule);
    column->addSpacing(4);
    // Returned for headings whose text is set later, as with lblAbout.
    return label;
}

} // namespace

pageBackstageHelp::pageBackstageHelp(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pageBackstageHelp"));

    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    heading(left, QStringLiteral("Support"));
    left->addSpacing(Twips::NearestPixels(120));
    bscmdWebsite = new RibbonBackstageButton(
        QStringLiteral("Website"),
        QStringLiteral("See what's new and find resources to help you learn the basics quickly."));
    bscmdForums = new RibbonBackstageButton(
        QStringLiteral("Forums"),
        QStringLiteral("Let us know if you need help or how we can make our Products better."));
    bscmdWebsite->setObjectName(QStringLiteral("bscmdWebsite"));
    bscmdForums->setObjectName(QStringLiteral("bscmdForums"));
    for (RibbonBackstageButton* button : {bscmdWebsite, bscmdForums}) {
        // The width 5055 is used again for the gap between the columns below; the two must change
        // together.
        button->setFixedSize(Twips::NearestPixels(5055), Twips::NearestPixels(1095));
        left->addWidget(button);
        left->addSpacing(Twips::NearestPixels(120));
    }
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, Twips::NearestPixels(120), 0, 0);
    right->setSpacing(2);
    imgLogo = new QLabel;
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setFixedSize(Twips::NearestPixels(4275), Twips::NearestPixels(900));
    imgLogo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The label's size is fixed, so a picture that can't be loaded leaves an empty space and the
    // rest of the column stays in place.
    imgLogo->setPixmap(QPixmap(App::File(QStringLiteral("res/logo.png"))));
    right->addWidget(imgLogo);
    // Empty for now, as are the version and translation lines; Form_Load sets their texts.
    lblAbout = heading(right, QString(), "lblAbout");
    lblVersion = line(QString(), "lblVersion");
    right->addWidget(lblVersion);
    heading(right, QStringLiteral("Compatible with"));
    for (const char* game : kCompatible)
        right->addWidget(line(QString::fromLatin1(game)));
    heading(right, QStringLiteral("Translation"));
    lblCurrentLanguage = line(QString(), "lblCurrentLanguage");
    lblCurrentTranslator = line(QString(), "lblCurrentTranslator");
    right->addWidget(lblCurrentLanguage);
    right->addWidget(lblCurrentTranslator);
    right->addStretch(1);

    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(Twips::NearestPixels(kLeftColumn), 0, Twips::NearestPixels(kLeftColumn), 0);
    root->setSpacing(0);
    // The backstage may be made smaller than the page's contents: they are
    // cut off rather than holding the window's size.
    root->setSizeConstraint(QLayout::SetNoConstraint);
    root->addLayout(left);
    // The gap is 6360 - 360 - 5055 = 945 twips. Each part is turned into pixels by itself, so that
    // the right column starts on the very pixel its own constant gives, without a rounding
    // difference.
    root->addSpacing(Twips::NearestPixels(kRightColumn) - Twips::NearestPixels(kLeftColumn) -
                     Twips::NearestPixels(5055));
    root->addLayout(right);
    root->addStretch(1);

    // The separator stands in the gap between the columns and follows the
    // page's height, so it is placed by hand rather than by the layout.
    lblBackstageSeparator4 = new QFrame(this);
    lblBackstageSeparator4->setObjectName(QStringLiteral("lblBackstageSeparator4"));
    lblBackstageSeparator4->setFrameShape(QFrame::VLine);
    lblBackstageSeparator4->setFrameShadow(QFrame::Sunken);

    // The page's texts are its own in every language: the main window's
    // language pass leaves its controls alone.
    modMultiLanguage::KeepTexts(this);

    connect(bscmdWebsite, &QPushButton::clicked, this, &pageBackstageHelp::bscmdWebsite_Click);
    connect(bscmdForums, &QPushButton::clicked, this, &pageBackstageHelp::bscmdForums_Click);

    Form_Load();
    // Gives the separator a first position without waiting for a resize event.
    Form_Resize();
}

// Runs once, from the constructor, so the language shown is the one in force when the page was
// made.
void pageBackstageHelp::Form_Load() {
    const QString language = modMultiLanguage::CurrentLanguage();
    // A loaded language file names its own translator; without one the built-in texts are in use
    // and a fixed name is shown.
    const QString translator =
        modMultiLanguage::LanguageActive()
            ? modINIFile::ReadIniValue(modMultiLanguage::LanguageFile(), QStringLiteral("frmInfo"),
                                       QStringLiteral("translator"))
            : QStringLiteral("Vantor Team");
    // An empty language name stands for the built-in English.
    lblCurrentLanguage->setText(QStringLiteral("Current language: ") +
                                (language.isEmpty() ? QStringLiteral("English") : language));
    lblCurrentTranslator->setText(QStringLiteral("Translation by: ") + translator);
    lblAbout->setText(QStringLiteral("About ") + QLatin1String(App::ProductName));
    lblVersion->setText(QStringLiteral("Version: ") + QLatin1String(App::Version));
    updateWebButtons();
}

// Enables or disables both web buttons together. While they are disabled the tool tip gives the
// reason and the setting to change; once a host is set the empty text removes it.
void pageBackstageHelp::updateWebButtons() {
    const bool configured = WebServices::Configured();
    const QString why = configured
                            ? QString()
                            : QStringLiteral("No web host is set ([Settings] WebHost in Preferences.ini).");
    for (RibbonBackstageButton* button : {bscmdWebsite, bscmdForums}) {
        button->setEnabled(configured);
        button->setToolTip(why);
    }
}

void pageBackstageHelp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The setting may have changed since the page was made.
    updateWebButtons();
}

// The separator starts 120 twips down but is only 60 shorter than the page, so it runs to the
// bottom edge and the page cuts off the rest.
void pageBackstageHelp::Form_Resize() {
    // A page too small for a positive height keeps the separator at none.
    const int height = qMax(0, this->height() - Twips::NearestPixels(kSeparatorShortBy));
    lblBackstageSeparator4->setGeometry(Twips::NearestPixels(kSeparatorLeft),
                                        Twips::NearestPixels(kSeparatorTop), 2, height);
}

void pageBackstageHelp::resizeEvent(QResizeEvent* event) {
    // The base class goes first; the separator then follows the new height, which the layout would
    // not do for it.
    QWidget::resizeEvent(event);
    Form_Resize();
}

void pageBackstageHelp::bscmdWebsite_Click() {
    // Tested again at the click, because the buttons' state is renewed only when the page is shown
    // and the host may have been removed since.
    if (WebServices::Configured()) Shell::Open(WebServices::Url(QString()).toString());
}

void pageBackstageHelp::bscmdForums_Click() {
    // Differs from the website button only in the page name given to Url().
    if (WebServices::Configured()) Shell::Open(WebServices::Url(QStringLiteral("pageForum.htm")).toString());
}
