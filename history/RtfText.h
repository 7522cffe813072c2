#pragma once
// The text of a Rich Text Format document, for the log viewers, which show
// a log as text: Qt reads no RTF. Groups, control words and destinations
// (font and colour tables, pictures, "\*" groups) are dropped; "\par" and
// "\line" end a line, "\tab" is a tab, "\'xx" is a Windows-1252 character,
// "\uN" a Unicode one. Formatting is not kept.
#include <QString>

namespace RtfText {

// Whether a text is an RTF document: it begins "{\rtf".
bool IsRtf(const QString& text);
// The document's text, lines ending in LF.
QString PlainText(const QString& rtf);

} // namespace RtfText
