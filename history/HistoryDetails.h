#pragma once
// The text the "History" window shows for one row of a history list,
// without widgets: one labelled line per value, from the row's cells as the
// list shows them, and the words of its type code.
#include "history/HistoryStore.h"

#include <QString>
#include <QStringList>

namespace HistoryDetails {

// The words of a type code ("CB" -> "Client Ban"), compared exactly; empty
// for a code the list has no words for. The Log History window's rows use
// the same words.
QString TypeText(HistoryStore::List list, const QString& code);

// The codes a list has words for, in the table's order.
QStringList TypeCodes(HistoryStore::List list);

// The details of a row: "<label><value>" lines joined by CR LF, a line left
// out when its condition fails; the last line of a list has no line break,
// so a row without its last value ends with the line break before it.
QString Text(HistoryStore::List list, const QStringList& cells);

// The details without their first line (the database id).
QString WithoutFirstLine(const QString& details);

} // namespace HistoryDetails
