#include "server/connection/rcon/AskedQuestion.h"

#include "server/connection/rcon/BoundedText.h"
#include "server/connection/rcon/RconProtocol.h"

namespace {

constexpr qsizetype kMaxBuffer = BoundedText::MaxChars;

// A datagram this long (header included) that comes again, byte for byte, within one reply is
// the network's repeat of a piece of a long reply: the engines print a long
// reply in buffer-sized pieces that never repeat each other. A short one
// (an empty print, a lone line end, one short line) may well be printed
// twice on purpose, and counts each time.
constexpr qsizetype kRepeatableBytes = 48;

// How many datagrams that could not begin a reply are kept for its judgement.
constexpr qsizetype kKeptStrays = 8;

} // namespace

void AskedQuestion::Restart() {
    raw.clear();
    datagrams.clear();
    datagramChars = 0;
    taken.clear();
    takenBytes = 0;
    answered = complete = false;
    strays.clear();
}

bool AskedQuestion::RepeatedPiece(const QByteArray& datagram) {
    if (datagram.size() < kRepeatableBytes) return false;
    if (taken.contains(datagram)) return true;
    // Bounded as the reply is: a flood that never ends its reply forgets
    // the oldest pieces' bytes rather than keep them all.
    if (takenBytes + datagram.size() > kMaxBuffer) {
        taken.clear();
        takenBytes = 0;
    }
    taken.insert(datagram);
    takenBytes += datagram.size();
    return false;
}

void AskedQuestion::KeepDatagram(const QString& text) {
    // Bounded as the joined text is: the oldest pieces go first.
    BoundedText::Append(datagrams, datagramChars, text);
}

void AskedQuestion::KeepStray(const QString& text) {
    // The late ends of earlier replies: a few at most, the oldest go first.
    if (strays.size() == kKeptStrays) strays.removeFirst();
    strays.append(text);
}

QString AskedQuestion::Text(bool consoleStrips) const {
    switch (request.colours) {
    case RconRequest::Colours::Kept:
        return raw;
    case RconRequest::Colours::AsConsole:
        return consoleStrips ? Rcon::RemoveColourCodes(raw) : raw;
    case RconRequest::Colours::Removed:
        break;
    }
    // A second pass also takes the codes the first pass's removals made.
    return Rcon::RemoveColourCodes(Rcon::RemoveColourCodes(raw));
}
