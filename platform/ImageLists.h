#pragma once
// The main window's image lists: window icons by game ("COD" .. "COD7",
// "NOTCONNECTED") and the program's own ("PROGRAM"), the map picture "NOMAPPIC", and the overview's state
// pictures ("imgSO_Type_Pub", "imgSO_AV_True", ...). Drawn by the program
// itself; a key it does not know gives a null picture.
#include <QPixmap>
#include <QString>

namespace ImageLists {

QPixmap Icon(const QString& key);
QPixmap Main(const QString& key);
QPixmap Overview(const QString& key);

} // namespace ImageLists
