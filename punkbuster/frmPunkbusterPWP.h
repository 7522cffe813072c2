#pragma once
// The power points of one player's GUID. The opener fills the fields (kept
// for the program's run) and puts the player's points on the slider; the
// controls start as designed at every opening.
#include "server/ServerWindows.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QSlider;

class frmPunkbusterPWP : public QDialog {
    Q_OBJECT
public:
    explicit frmPunkbusterPWP(QWidget* parent = nullptr);

    static inline QString sName, sGUID, sSlotnumber;

    QLabel* lblAmountOfPowerpoints = nullptr;
    QSlider* sldGive = nullptr; // 0 to 100 points
    QPushButton* cmdPlayersWithPP = nullptr;

    // Gives the points; the dialog closes once that has ended.
    void cmdPlayersWithPP_Click();

    void done(int result) override;

private:
    // The server window it was opened for: the one in front then.
    ServerWindow window_;
};
