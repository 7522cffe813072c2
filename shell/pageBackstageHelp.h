#pragma once
// The backstage page "Help": the program's name and version, the games it
// works with, the language in use with its translator, and buttons to the
// maker's web site and forum page, usable only while a web host is set. Its
// texts are fixed: no language file replaces them.
#include <QWidget>

class QFrame;
class QLabel;
class RibbonBackstageButton;

class pageBackstageHelp : public QWidget {
    Q_OBJECT
public:
    explicit pageBackstageHelp(QWidget* parent = nullptr);

    // Fills what depends on the settings: the language and its translator,
    // the name and the version, and whether the web buttons can be used.
    void Form_Load();
    // Keeps the vertical separator as tall as the page.
    void Form_Resize();

    RibbonBackstageButton* bscmdWebsite = nullptr;
    RibbonBackstageButton* bscmdForums = nullptr;
    QLabel* imgLogo = nullptr;
    QLabel* lblAbout = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblCurrentLanguage = nullptr;
    QLabel* lblCurrentTranslator = nullptr;
    QFrame* lblBackstageSeparator4 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Website and Forums open pages of the web host: without one they are
    // disabled and say why.
    void updateWebButtons();
    void bscmdWebsite_Click();
    void bscmdForums_Click();
};
