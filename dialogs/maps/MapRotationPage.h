#pragma once
// The "Map Rotation" page of the map dialog: a rotation built from entries
// (a gametype and a map from the dialog's map list) and sent whole, or the
// server's own rotation read, edited by hand and sent back. Reading the
// rotation is a question the dialog runs as its one action; the two sends
// go out at once through the window's connection.
#include "server/connection/jobs/RconAction.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace MapDialogs {

class MapDialogHost;
struct Parameters;

class MapRotationPage : public QWidget {
    Q_OBJECT
public:
    MapRotationPage(const Parameters& parameters, MapDialogHost& host);
    ~MapRotationPage() override;

    QComboBox* cbGametype = nullptr;
    QListWidget* lstMaps = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdAddAll = nullptr, *cmdRemove = nullptr, *cmdClear = nullptr;
    QLineEdit* txtRotation = nullptr;
    QListWidget* lstRotation = nullptr;
    QPushButton* cmdSetRotation = nullptr;
    QCheckBox* ckMapRotationManual = nullptr;
    QPlainTextEdit* txtRetrieveRotation = nullptr;
    QPushButton *cmdRotation = nullptr, *cmdSetManualRotation = nullptr;

    // The texts that follow the game's table, whatever the language file
    // says: the gametype combo and the list buttons' captions.
    void ShowGameTexts();
    // The dialog's map names, in list order, in the map list.
    void FillMapList(const QStringList& maps);
    // The enable state of the page's controls from the list and the dialog's.
    void ApplyEnables();

    void cmdAdd_Click();
    void cmdAddAll_Click();
    void cmdRemove_Click();
    void cmdClear_Click();
    void cmdSetRotation_Click();
    void cmdRotation_Click();
    void cmdSetManualRotation_Click();
    void ckMapRotationManual_Click();

private:
    // What the rotation's question brought.
    void showRotation(const RconAction::Result& result);

    const Parameters& parameters_;
    MapDialogHost& host_;
};

} // namespace MapDialogs
