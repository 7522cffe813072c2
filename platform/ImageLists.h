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
// The log history's kind pictures, 16 x 16, numbered 1 to 8 (player info,
// status and PunkBuster kicks and bans, chat kicks and warnings, chat
// lines, joins, leaves, time-outs); another number gives a null picture.
QPixmap LogKind(int kind);

} // namespace ImageLists
