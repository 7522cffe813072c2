#pragma once
// A CoD4 "status" table with one player, in slot 4, named as given (the
// name ends with the "^7" the engine prints after it).
#include <QByteArray>

inline QByteArray OnePlayerStatus(const QByteArray& name) {
    return QByteArray("map: mp_crash\nnum score ping guid name lastmsg address qport rate\n"
                      "--- ----- ---- -------------------------------- --------------- ------- "
                      "--------------------- ----- -----\n"
                      "  4     0   50 0123456789abcdef0123456789abcdef ") +
           name + "^7 0 10.0.0.4:28960 1234 25000\n\n";
}
