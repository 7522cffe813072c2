#pragma once
// The "Custom Maps" page of the map dialog (games with a custom map list):
// the profile's own list of custom maps, kept in CustomMapsFile of the
// server window's profile. Its names stand beside the built-in ones in the
// dialog's map lists: the page says when it changed them.
#include "server/ServerWindows.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace MapDialogs {

struct Parameters;

class CustomMapsPage : public QWidget {
    Q_OBJECT
public:
    CustomMapsPage(const Parameters& parameters, const ServerWindow& window);

    QListWidget* lstManageCustomMaps = nullptr;
    QLineEdit* txtAddCustomMap = nullptr;
    QPushButton *cmdAddCustomMap = nullptr, *cmdDelCustomMap = nullptr;
    QLabel* lblManageCustomMapExplain = nullptr;

    // The list from the file, in name order.
    void Load();
    // The names the file holds, as it holds them.
    QStringList SavedMaps() const;

    void cmdAddCustomMap_Click();
    void cmdDelCustomMap_Click();

signals:
    // The file was written anew (or tried): the dialog's map lists follow.
    void mapsChanged();

private:
    // CustomMaps.txt of the server window's profile; empty without one.
    QString file() const;
    // Writes the list to the file, saying so when it cannot.
    void save();

    ServerWindow window_;
};

} // namespace MapDialogs
