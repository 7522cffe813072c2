#pragma once
// The backstage page "Limited Profiles": the Admin Control files of the
// ProfilesAC folder in a tree, listed once when the page is created; a
// double-click opens the selected file as a limited profile.
#include "server/ServerWindows.h"

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QTreeWidget;

class pageBackstageProfilesLimited : public QWidget {
    Q_OBJECT
public:
    explicit pageBackstageProfilesLimited(QWidget* parent = nullptr);
    ~pageBackstageProfilesLimited() override;

    // Lists the Admin Control files; an entry that is listed already stays
    // as it is.
    void Form_Load();
    // Re-applies the layout to the page's current size.
    void Form_Resize();

    // The tree's icon number of an entry: the Game key of <folder>/<name>.ini,
    // section <name>, as the profile page maps it (1 for none).
    static int ProfileGameIcon(const QString& name, const QString& folder);

    // ---- Controls ------------------------------------------------------------
    QLabel* Label1 = nullptr;
    QFrame* lblBackstageSeparator1 = nullptr;
    QTreeWidget* tvProfiles = nullptr;
    QFrame* lblBackstageSeparator4 = nullptr;

signals:
    // A double-click opened an Admin Control file in this server window.
    void profileOpened(const ServerWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void FillProfileTree();
    void tvProfiles_DblClick();
};
