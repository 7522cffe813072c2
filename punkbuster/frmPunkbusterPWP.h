#pragma once
// The power points of one player's GUID on the server of one window: the
// opener hands it the window and the player's row and puts the player's
// points on the slider; the controls start as designed at every opening.
#include "server/ServerWindows.h"
#include "server/players/PunkBusterRequest.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QSlider;

class frmPunkbusterPWP : public QDialog {
    Q_OBJECT
public:
    // For the player of the request (its name and GUID) on the server of
    // the window given.
    frmPunkbusterPWP(const ServerWindow& window, const PunkBusterDialogRequest& player,
                     QWidget* parent = nullptr);

    const QString sName, sGUID;

    QLabel* lblAmountOfPowerpoints = nullptr;
    QSlider* sldGive = nullptr; // 0 to 100 points
    QPushButton* cmdPlayersWithPP = nullptr;

    // Gives the points; the dialog closes once that has ended.
    void cmdPlayersWithPP_Click();

    void done(int result) override;

private:
    // The server window it was opened for, whichever is in front later.
    const ServerWindow window_;
};
