#pragma once
// "Import custom map pictures": copies a picture the admin chooses into one
// game's folder under MapsCustom, where the map dialogs and the server
// overview find the picture of a map.
#include <QDialog>
#include <QTimer>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmCustomMapImport : public QDialog {
    Q_OBJECT
public:
    explicit frmCustomMapImport(QWidget* parent = nullptr);

    // One button per game with map pictures, in the game table's order,
    // each named "rb" and its picture folder in capitals.
    QGroupBox* fraGame = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblExplainSize = nullptr;
    QLabel* lblExplainCopyPaste = nullptr;
    QLabel* lblDestination = nullptr;

    // The game-choice hint: runs once down the game buttons, a button a
    // quarter second, and ends with none chosen; hiding the window ends it
    // at once. pb1 counts its steps, 0 at rest.
    QTimer tmrFlashRadio;
    int pb1 = 0;

    void cmdImport_Click();
    void tmrFlashRadio_Timer();
    void lblDestination_Click();

    // The folder under MapsCustom of the chosen game, or empty.
    QString ChosenFolder() const;
    // Where the pictures go: the chosen game's folder, or MapsCustom
    // itself while none is chosen. lblDestination shows it and opens it.
    QString DestinationFolder() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Ends the hint where it is, with none chosen.
    void endHint();
    int hintSteps() const { return int(gameButtons_.size()) + 1; }
    QList<QRadioButton*> gameButtons_;
    QList<const char*> gameFolders_; // the picture folder of each button
};
