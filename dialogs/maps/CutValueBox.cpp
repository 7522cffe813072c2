#include "dialogs/maps/CutValueBox.h"

#include "dialogs/maps/MapCommands.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVariant>

namespace MapDialogs {

namespace {
// The box's properties: the state, what arrived of the cut value, and that
// the box is watched for them.
constexpr const char* kCut = "cutValue";
constexpr const char* kArrived = "cutValueArrived";
constexpr const char* kWatched = "cutValueWatched";

// Every change of the box's text: while it holds what arrived of the cut
// value (put back by an undo or a paste too) it holds a cut value; one
// that replaces all of the text, or leaves the box empty, leaves the
// admin's own text, which is no cut value.
void watch(QPlainTextEdit* box) {
    if (box->property(kWatched).toBool()) return;
    box->setProperty(kWatched, true);
    QObject::connect(box->document(), &QTextDocument::contentsChange, box,
                     [box](int position, int removed, int added) {
                         const QString arrived = box->property(kArrived).toString();
                         if (!arrived.isEmpty() && box->toPlainText().contains(arrived)) {
                             box->setProperty(kCut, true);
                             return;
                         }
                         // The text before the change, less the document's
                         // closing paragraph mark.
                         const int before = box->document()->characterCount() - 1 - added + removed;
                         if (box->document()->isEmpty() || (position == 0 && removed >= before))
                             box->setProperty(kCut, false);
                     });
}
} // namespace

void ShowValue(QPlainTextEdit* box, const VariableRead& read) {
    watch(box);
    box->setProperty(kArrived, read.cut ? read.value : QString());
    box->setPlainText(read.cut ? read.value + CutValueMark() : read.value);
    box->setProperty(kCut, read.cut);
}

bool HoldsCutValue(const QPlainTextEdit* box) {
    return box->property(kCut).toBool();
}

} // namespace MapDialogs
