/*
 * Runs one FTP operation at a time (list a folder, change folder, fetch a file) through libcurl's
 * multi-socket interface on Qt's event loop. Execute checks the request, turns it into a URL and
 * starts it; socket notifiers and timers then hand control to libcurl, whose callbacks gather the
 * data and queue reports. Once libcurl has returned, finish settles the outcome and flush emits
 * the queued signals. The current folder is kept here and sent whole in the URL, so it does not
 * depend on where the server's session stands.
 */
#include "platform/FtpConnection.h"

#include "platform/Cp1252.h"
#include "platform/FtpListing.h"
#include "platform/ReservedHosts.h"
#include "platform/TransferDeadline.h"

#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <optional>

namespace {

// A listing longer than this is no folder an admin browses.
constexpr qsizetype kMaxListing = 16 * 1024 * 1024;
// Counted in characters of the decoded text, not in bytes from the server.
constexpr qsizetype kChunk = 4096;
constexpr int kSweepMs = 100;
// A transfer slower than this over the request time-out is as good as stalled.
constexpr long kLowSpeedBytesPerSecond = 1024;
constexpr qint64 kMegabyte = 1024 * 1024;

// libcurl's global set-up is done once for the process, however many connections there are, and
// before the first handle is made.
void initialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// "8 MB" for whole megabytes, else the bytes.
QString sizeText(qint64 bytes) {
    // 8388608 gives "8 MB"; 1572864, a megabyte and a half, gives "1572864 bytes", so a limit is
    // not shown rounded.
    if (bytes % kMegabyte == 0) return QStringLiteral("%1 MB").arg(bytes / kMegabyte);
    return QStringLiteral("%1 bytes").arg(bytes);
}

// Reads the bytes as UTF-8 and, if they are not valid as that, as Cp1252. The stateless decoder
// counts a sequence cut off at the end as an error instead of waiting for the rest of it.
QString serverText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? Cp1252::decode(bytes) : text;
}

// A folder on the server: absolute from the root, or relative to the login
// folder while that is not known.
struct Folder {
    bool absolute = false;
    QStringList names;

    // Each name is followed by a slash: "/" for the root, "/pub/docs/" for a folder below it,
    // "pub/" for a relative one, and an empty text for the login folder itself.
    QString text() const {
        QString out = absolute ? QStringLiteral("/") : QString();
        for (const QString& name : names)
            out += name + QLatin1Char('/');
        return out;
    }
};

// Folder and path joined as the server resolves them: "." stays, ".." leaves
// the folder named before it; above the root there is nothing.
Folder resolve(Folder base, const QString& path) {
    if (path.startsWith(QLatin1Char('/'))) base = Folder{true, {}};
    for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (name == QLatin1String(".")) continue;
        if (name == QLatin1String("..")) {
            // In a relative folder a ".." with nothing to remove has to be kept, as the login
            // folder's parent is not known yet: "../.." on an empty base gives two "..", and a
            // following "pub" is added behind them. In an absolute folder it is dropped at the
            // root.
            if (!base.names.isEmpty() && base.names.last() != QLatin1String(".."))
                base.names.removeLast();
            else if (!base.absolute)
                base.names.append(name);
            continue;
        }
        base.names.append(name);
    }
    return base;
}

// Sorts libcurl's results into the connection's own error codes. The choice matters beyond the
// message: finish keeps the login after Refused and gives it up after the others. A result not
// named here counts as a lost connection.
int codeFor(CURLcode result) {
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return FtpError::NameNotResolved;
    case CURLE_COULDNT_CONNECT:
        return FtpError::CannotConnect;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return FtpError::TimedOut;
    case CURLE_LOGIN_DENIED:
        return FtpError::LoginRefused;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_COULDNT_USE_REST:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_QUOTE_ERROR:
    case CURLE_URL_MALFORMAT:
        return FtpError::Refused;
    default:
        return FtpError::ConnectionLost;
    }
}

} // namespace

// The working half of the connection: it owns the libcurl handles, the timers, the notifiers and
// the temporary file. The handles are made on demand and may be gone after teardown, so the entry
// points from timers and sockets check multi first.
struct FtpConnection::Impl {
    enum class Op { Dir, Cd, Cdup, Get };

    // A report waiting for flush. State carries the state in a; Progress the bytes so far in a and
    // the total in b; Fail the error code in a. The serial is the one current when it was queued.
    struct Event {
        enum Kind { State, Progress, Ended, Fail };
        quint64 serial = 0;
        Kind kind = State;
        qint64 a = 0, b = 0;
        QString text; // Fail: the failure's text
    };

    // The notifiers of one socket. Both are made together, so a set read pointer means that write
    // is set as well.
    struct Watch {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };

    explicit Impl(FtpConnection* owner) : q(owner) {
        curlTimer.setSingleShot(true);
        QObject::connect(&curlTimer, &QTimer::timeout, q, [this] { onTimeout(); });
        sweepTimer.setInterval(kSweepMs);
        QObject::connect(&sweepTimer, &QTimer::timeout, q, [this] { sweep(); });
        deadlineTimer.setSingleShot(true);
        QObject::connect(&deadlineTimer, &QTimer::timeout, q, [this] { tooSlow(); });
    }

    FtpConnection* q;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QTimer curlTimer;
    // Drives the operation now and then besides the socket events: libcurl
    // does not always announce the data connection's socket when the
    // server's passive-mode reply arrives in the same pass as the command
    // went out, and the transfer would stall until the time-out.
    QTimer sweepTimer;
    QHash<curl_socket_t, Watch> watches;
    // The running operation's bound in time (TransferDeadline).
    QTimer deadlineTimer;
    int deadlineSeconds = 0;

    // The running operation.
    bool running = false;
    Op op = Op::Dir;
    Folder target;
    QByteArray listingBytes;
    bool listingTooLong = false;
    std::unique_ptr<QSaveFile> file;
    bool fileFailed = false;
    // The file's bound and what was written of it: a server that does not
    // tell the size beforehand is stopped by the count.
    qint64 maxFileSize = 0;
    // Counts only what was accepted: a block that would cross the bound is refused before it is
    // added.
    qint64 fileBytes = 0;
    bool fileTooLarge = false;
    // These flags let each state be reported once in an operation, though replies and sockets come
    // several times. Execute resets them, and sets reused when the login of an earlier operation
    // should still stand.
    bool reused = false, sawSocket = false, sawLogin = false, sentRequest = false, sentReceiving = false;
    // Starts below zero so that a first progress call with 0 bytes still differs from it and is
    // reported.
    qint64 lastBytes = -1;
    qint64 lastTotal = 0; // the size libcurl learnt, 0 while unknown
    QString what;         // what the operation fetches, as a message names it
    QString lastRefusal;  // the last final reply line of 400 and above

    // The connection.
    bool loggedIn = false;
    QString connectionKey;
    QString entryPath;
    Folder folder;
    // The names of earlier listings with the bytes the server sent for them. urlPath sends those
    // bytes back, since a name decoded from Cp1252 would not match if it were encoded as UTF-8.
    QHash<QString, QByteArray> rawNames;

    // Results.
    int responseCode = FtpError::None;
    QString responseInfo;
    QString listing;
    qsizetype chunkPos = 0;

    // Reports wait here until libcurl has returned: a handler may start or
    // cancel an operation, which libcurl forbids from inside its callbacks.
    QList<Event> events;
    quint64 serial = 0; // a cancel drops the reports of what it ended
    bool flushPosted = false;

    // ---- libcurl's callbacks ---------------------------------------------------
    static int onSocket(CURL*, curl_socket_t s, int what, void* userp, void*) {
        static_cast<Impl*>(userp)->watch(s, what);
        return 0;
    }
    // libcurl asks for one wake-up at a time; a negative time means none. The cap of a day keeps
    // the value within the int that QTimer takes, and waking early does no harm because libcurl
    // then sets the timer again.
    static int onTimer(CURLM*, long timeoutMs, void* userp) {
        auto* self = static_cast<Impl*>(userp);
        if (timeoutMs < 0)
            self->curlTimer.stop();
        else
            self->curlTimer.start(int(qMin<long>(timeoutMs, 24L * 3600 * 1000)));
        return 0;
    }
    static size_t onWrite(char* data, size_t size, size_t count, void* userp) {
        return static_cast<Impl*>(userp)->received(data, size * count);
    }
    static size_t onHeader(char* data, size_t size, size_t count, void* userp) {
        static_cast<Impl*>(userp)->reply(QByteArray(data, qsizetype(size * count)));
        // Any other count than the one given would make libcurl abort the transfer, so lines that
        // reply ignores are still reported as taken.
        return size * count;
    }
    static int onProgress(void* userp, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto* self = static_cast<Impl*>(userp);
        self->lastTotal = total;
        // libcurl calls this repeatedly even when nothing has moved; only a changed byte count
        // becomes a report.
        if (now != self->lastBytes) {
            self->lastBytes = now;
            self->queue(Event::Progress, now, total);
        }
        return 0;
    }
    static int onSocketOpened(void* userp, curl_socket_t, curlsocktype purpose) {
        auto* self = static_cast<Impl*>(userp);
        // The data connection opens a socket through this callback too. Only the first socket of a
        // fresh connection stands for the control connection; without the flags, "connecting"
        // would be reported again in the middle of an operation.
        if (purpose == CURLSOCKTYPE_IPCXN && !self->reused && !self->sawSocket && !self->sawLogin) {
            self->sawSocket = true;
            self->queue(Event::State, icHostResolved);
            self->queue(Event::State, icConnecting);
        }
        return CURL_SOCKOPT_OK;
    }

    void watch(curl_socket_t s, int what) {
        if (what == CURL_POLL_REMOVE) {
            // The notifiers are switched off at once, since the socket is about to close and its
            // number may be used again. They are deleted later because this can run inside the
            // activated signal of one of them, by way of socketAction.
            const Watch w = watches.take(s);
            for (QSocketNotifier* n : {w.read, w.write}) {
                if (!n) continue;
                n->setEnabled(false);
                n->deleteLater();
            }
            return;
        }
        Watch& w = watches[s];
        if (!w.read) {
            w.read = new QSocketNotifier(qintptr(s), QSocketNotifier::Read, q);
            QObject::connect(w.read, &QSocketNotifier::activated, q,
                             [this, s] { socketAction(s, CURL_CSELECT_IN); });
            w.write = new QSocketNotifier(qintptr(s), QSocketNotifier::Write, q);
            QObject::connect(w.write, &QSocketNotifier::activated, q,
                             [this, s] { socketAction(s, CURL_CSELECT_OUT); });
        }
        // Both are set on every call: libcurl names the whole direction it wants now, not a change
        // to the last one. A write notifier left on for an idle socket would fire without pause.
        w.read->setEnabled(what == CURL_POLL_IN || what == CURL_POLL_INOUT);
        w.write->setEnabled(what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
    }

    // Takes a block of the listing or the file. Returning 0 for a block with bytes in it makes
    // libcurl end the transfer with a write error; the flag set just before tells finish the real
    // reason.
    size_t received(const char* data, size_t size) {
        if (op == Op::Dir) {
            if (listingBytes.size() + qsizetype(size) > kMaxListing) {
                listingTooLong = true;
                return 0;
            }
            listingBytes.append(data, qsizetype(size));
            return size;
        }
        if (op == Op::Get && file) {
            // With a bound of 100 and 90 bytes written, a block of 10 is taken and one of 11 ends
            // the transfer. A bound of 0 means no limit.
            if (maxFileSize > 0 && fileBytes + qint64(size) > maxFileSize) {
                fileTooLarge = true;
                return 0;
            }
            fileBytes += qint64(size);
            if (file->write(data, qint64(size)) != qint64(size)) {
                fileFailed = true;
                return 0;
            }
            return size;
        }
        return size;
    }

    // One line of the server's replies on the control connection.
    void reply(QByteArray line) {
        while (!line.isEmpty() && (line.endsWith('\n') || line.endsWith('\r')))
            line.chop(1);
        if (line.size() < 3) return;
        bool isCode = false;
        const int code = line.left(3).toInt(&isCode);
        if (!isCode) return;
        // In a reply of several lines the code is followed by "-" until the last one:
        // "230-Welcome" is passed over and "230 Logged in" counts.
        const bool final = line.size() == 3 || line.at(3) == ' ';
        if (!final) return;
        if (code >= 400) lastRefusal = serverText(line);
        // A login reply ends the connecting phase and returns, so that it is not also taken as the
        // answer to the request. The next final reply gives icRequestSent; on a reused connection,
        // which sees no login, the first one does.
        if ((code == 230 || code == 202) && !sawLogin) {
            sawLogin = true;
            queue(Event::State, icConnected);
            queue(Event::State, icRequesting);
            return;
        }
        if ((reused || sawLogin) && !sentRequest) {
            sentRequest = true;
            queue(Event::State, icRequestSent);
        }
        // Not an else of the step before: when 150 is the first reply after the login, both states
        // are queued, in their order.
        if ((code == 150 || code == 125) && !sentReceiving) {
            sentReceiving = true;
            queue(Event::State, icReceivingResponse);
        }
    }

    // ---- Driving libcurl --------------------------------------------------------
    void socketAction(curl_socket_t s, int direction) {
        if (!multi) return;
        int still = 0;
        curl_multi_socket_action(multi, s, direction, &still);
        afterCurl();
    }

    void onTimeout() {
        if (!multi) return;
        int still = 0;
        curl_multi_socket_action(multi, CURL_SOCKET_TIMEOUT, 0, &still);
        afterCurl();
    }

    void sweep() {
        // finish leaves this timer running; it stops itself on the first tick that finds no
        // operation, and Execute starts it again.
        if (!multi || !running) {
            sweepTimer.stop();
            return;
        }
        int still = 0;
        // Marked deprecated in favour of curl_multi_socket_action, but it is
        // the socket interface's one call that runs every transfer and
        // announces its sockets afresh, which is what is wanted here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        curl_multi_socket_all(multi, &still);
#pragma GCC diagnostic pop
        afterCurl();
    }

    // Follows each call that drives libcurl: it looks for the end of the transfer, then delivers
    // the reports. The flush has to come last, as a handler may cancel the operation or delete the
    // connection, after which no member may be touched.
    void afterCurl() {
        int left = 0;
        while (CURLMsg* message = multi ? curl_multi_info_read(multi, &left) : nullptr) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy && running) {
                finish(message->data.result);
                // finish has taken the handle out of multi, which makes the message invalid, and
                // only one transfer runs at a time.
                break;
            }
        }
        flush();
    }

    // The data connection was open: a time-out since is the server's slowness, not the connect's.
    bool transferBegun() const {
        curl_off_t pretransfer = 0;
        return curl_easy_getinfo(easy, CURLINFO_PRETRANSFER_TIME_T, &pretransfer) == CURLE_OK &&
               pretransfer > 0;
    }

    // The bound in time has passed: the operation ends here, its connection
    // closed (the server's transfer stops with it) and nothing of the file
    // kept.
    void tooSlow() {
        if (!running) return;
        // lastBytes is still -1 when no progress was reported, and the message should then say 0.
        // With 1200 bytes of a known 5000 the amount reads "1200 of 5000 bytes".
        const qint64 came = qMax<qint64>(0, lastBytes);
        const QString amount = lastTotal > 0 ? QStringLiteral("%1 of %2 bytes").arg(came).arg(lastTotal)
                                             : QStringLiteral("%1 bytes").arg(came);
        const QString text = TransferDeadline::TooSlowText(what, amount, deadlineSeconds);
        teardown();
        fail(FtpError::TooSlow, text);
        // No libcurl call leads here, so no afterCurl will flush the reports.
        post();
    }

    // Settles an operation that libcurl has ended. Running is cleared before any report goes out,
    // so a handler of Ended can start the next operation straight away. The easy handle is kept,
    // with its options, for that one.
    void finish(CURLcode result) {
        curl_multi_remove_handle(multi, easy);
        running = false;
        deadlineTimer.stop();
        // The text belongs to the easy handle and is copied. When the server named no login
        // folder, the one known before stays.
        char* entry = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry)
            entryPath = serverText(QByteArray(entry));

        // Only commit puts the temporary file in the place of the local one, so an existing file
        // stays whole until the transfer has succeeded. If it fails, the server has still done its
        // part and the login stands.
        if (result == CURLE_OK && op == Op::Get && file && !file->commit()) {
            file.reset();
            fail(FtpError::LocalFile, QStringLiteral("The local file could not be written."));
            loggedIn = true;
            return;
        }
        if (result != CURLE_OK) {
            discardFile();
            // The causes noted here are asked before libcurl's code: a transfer stopped by
            // received ends with a general write error, which codeFor would call a lost
            // connection.
            if (fileTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
                fail(FtpError::TooLarge,
                     QStringLiteral("The file is larger than %1.").arg(sizeText(maxFileSize)));
            } else if (fileFailed) {
                fail(FtpError::LocalFile, QStringLiteral("The local file could not be written."));
            } else if (listingTooLong) {
                fail(FtpError::ConnectionLost,
                     QStringLiteral("The listing is longer than %1 bytes.").arg(kMaxListing));
            } else if (result == CURLE_OPERATION_TIMEDOUT && transferBegun()) {
                fail(FtpError::Stalled, QStringLiteral("The server stopped sending."));
            } else {
                const int code = codeFor(result);
                // For a refusal the server's own words come first, then libcurl's detailed
                // message, then its general text for the code.
                QString text =
                    code == FtpError::Refused || code == FtpError::LoginRefused ? lastRefusal : QString();
                if (text.isEmpty()) text = QString::fromUtf8(errorBuffer);
                if (text.isEmpty()) text = QString::fromUtf8(curl_easy_strerror(result));
                fail(code, text);
                // A refused command leaves the login standing.
                if (code == FtpError::Refused) return;
            }
            loggedIn = false;
            return;
        }

        file.reset();
        loggedIn = true;
        if (op == Op::Dir) {
            FtpListing::Listing parsed = FtpListing::Parse(listingBytes);
            listing = parsed.text;
            chunkPos = 0;
            rawNames.insert(parsed.rawNames);
        }
        // Only a change that succeeded moves the folder; after a refused CD the former one still
        // holds.
        if (op == Op::Cd || op == Op::Cdup) folder = target;
        responseCode = FtpError::None;
        responseInfo.clear();
        // States the replies did not bring are made up for here, so a success passes through all
        // of them. A CD opens no data connection, for instance, and so may see no 150.
        if (!sentRequest) queue(Event::State, icRequestSent);
        if (!sentReceiving) queue(Event::State, icReceivingResponse);
        queue(Event::State, icResponseReceived);
        queue(Event::State, icResponseCompleted);
        queue(Event::Ended);
    }

    // Records the failure and queues its end, but delivers nothing: the caller must be followed by
    // a flush or call post. It also leaves the file and loggedIn to the caller.
    void fail(int code, const QString& text) {
        running = false;
        deadlineTimer.stop();
        responseCode = code;
        responseInfo = text;
        queue(Event::State, icError);
        queue(Event::Ended);
    }

    void discardFile() {
        if (!file) return;
        file->cancelWriting();
        file.reset(); // the temporary file goes with it
    }

    // ---- Reports --------------------------------------------------------------------
    void queue(Event::Kind kind, qint64 a = 0, qint64 b = 0, const QString& text = QString()) {
        events.push_back(Event{serial, kind, a, b, text});
    }

    // Asks for a flush from the event loop. Several requests before it runs are folded into one,
    // and the call is dropped if the connection is deleted first.
    void post() {
        if (flushPosted) return;
        flushPosted = true;
        QMetaObject::invokeMethod(
            q,
            [this] {
                flushPosted = false;
                flush();
            },
            Qt::QueuedConnection);
    }

    // Delivers the reports in order. Each is taken off the list before its signal goes out,
    // because a handler may queue more, start an operation or cancel this one; reports with an
    // older serial are then skipped. If a handler deletes the connection, this returns without
    // touching a member.
    void flush() {
        QPointer<FtpConnection> alive(q);
        while (!events.isEmpty()) {
            const Event e = events.takeFirst();
            if (e.serial != serial) continue;
            switch (e.kind) {
            case Event::State:
                emit q->StateChanged(int(e.a));
                break;
            case Event::Progress:
                emit q->Progress(e.a, e.b);
                break;
            case Event::Ended:
                emit q->Ended();
                break;
            case Event::Fail:
                // A failure found before libcurl was asked.
                if (running) {
                    // fail queues the error state and the end behind this report, and the same
                    // loop goes on to deliver them.
                    discardFile();
                    fail(int(e.a), e.text);
                    loggedIn = false;
                }
                break;
            }
            if (!alive) return;
        }
    }

    bool endPending() const {
        return std::any_of(events.begin(), events.end(),
                           [this](const Event& e) { return e.serial == serial && e.kind == Event::Ended; });
    }

    // ---- Handles --------------------------------------------------------------------
    void ensureHandles() {
        initialiseCurl();
        if (!multi) {
            multi = curl_multi_init();
            curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &Impl::onSocket);
            curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
            curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &Impl::onTimer);
            curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
        }
        if (!easy) {
            easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L);
            // Keeps libcurl from using signals for its time-outs, which would affect the whole
            // process.
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "ftp");
            // No proxy from the environment: the server is reached directly.
            curl_easy_setopt(easy, CURLOPT_PROXY, "");
            // Login data come only from the caller, not from a .netrc file of the user.
            curl_easy_setopt(easy, CURLOPT_NETRC, long(CURL_NETRC_IGNORED));
            // One CWD for each part of the path. The URLs from urlPath count on it: they encode
            // the names one by one and leave the slashes between them as they are.
            curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_MULTICWD));
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
            curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
            curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
            // The progress callback is called only with this option off.
            curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
            curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
            curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &Impl::onSocketOpened);
            curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, this);
        }
    }

    // Closes everything; reports nothing.
    void teardown() {
        curlTimer.stop();
        sweepTimer.stop();
        deadlineTimer.stop();
        // The easy handle leaves multi before either is freed, the order libcurl asks for.
        if (multi && easy && running) curl_multi_remove_handle(multi, easy);
        running = false;
        discardFile();
        if (easy) curl_easy_cleanup(easy);
        easy = nullptr;
        if (multi) curl_multi_cleanup(multi);
        multi = nullptr;
        // Notifiers are cleared after the handles, as libcurl may still report sockets through
        // watch while it closes them. Whatever it did not remove itself is dropped here.
        for (const Watch& w : std::as_const(watches)) {
            for (QSocketNotifier* n : {w.read, w.write}) {
                if (!n) continue;
                n->setEnabled(false);
                n->deleteLater();
            }
        }
        watches.clear();
        loggedIn = false;
    }

    // ---- URLs -------------------------------------------------------------------------
    // The host as a URL carries it, or nothing for a text that names no host.
    static std::optional<QString> urlHost(const QString& host) {
        // A colon can only belong to an IPv6 address here, as the port is given separately. "::1"
        // becomes "[::1]", and "host:21" is turned down.
        if (host.contains(QLatin1Char(':'))) {
            QHostAddress address;
            if (!address.setAddress(host) || address.protocol() != QAbstractSocket::IPv6Protocol)
                return std::nullopt;
            return QLatin1Char('[') + address.toString() + QLatin1Char(']');
        }
        // International names take their ASCII form: "bücher.example" becomes
        // "xn--bcher-kva.example". The check after it lets no character through that would end the
        // host part of the URL early.
        const QString ace = QString::fromLatin1(QUrl::toAce(host));
        if (ace.isEmpty()) return std::nullopt;
        for (QChar c : ace)
            if (!(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') ||
                  c == QLatin1Char('_')))
                return std::nullopt;
        return ace;
    }

    // The path part of a URL: "%2F/" for the root, then every name encoded.
    std::optional<QByteArray> urlPath(const Folder& f, const QString& fileName) const {
        QByteArray path = f.absolute ? QByteArray("%2F/") : QByteArray();
        QStringList names = f.names;
        if (!fileName.isEmpty()) names.append(fileName);
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QByteArray raw = rawNames.value(names[i], names[i].toUtf8());
            // A line break in a name would end the FTP command it is sent in and begin another.
            if (raw.contains('\r') || raw.contains('\n') || raw.contains('\0')) return std::nullopt;
            path += raw.toPercentEncoding();
            // The slash at the end marks a folder for libcurl. "/pub/a b" as a file gives
            // "%2F/pub/a%20b", and the folder "/pub" gives "%2F/pub/".
            if (i + 1 < names.size() || fileName.isEmpty()) path += '/';
        }
        return path;
    }

    // The folder the paths start from: absolute once the login folder is known.
    Folder base() const {
        // A relative folder is laid over the login folder name by name, so that its ".." parts
        // take effect: with "/home/anna" as login folder, "../pub" becomes "/home/pub".
        if (folder.absolute || !entryPath.startsWith(QLatin1Char('/'))) return folder;
        Folder f = resolve(Folder{true, {}}, entryPath);
        for (const QString& name : folder.names)
            f = resolve(f, name);
        return f;
    }
};

FtpConnection::FtpConnection(QObject* parent) : QObject(parent), d(std::make_unique<Impl>(this)) {}

FtpConnection::~FtpConnection() {
    d->teardown();
}

// Checks and starts an operation. False means that nothing was started and no signal follows; the
// reason is in ResponseCode and ResponseInfo. True means that the outcome comes later with Ended,
// even when the host cannot be resolved.
bool FtpConnection::Execute(const QString& operation, const QString& argument, const QString& localFile) {
    const auto refuse = [this](int code, const QString& text) {
        d->responseCode = code;
        d->responseInfo = text;
        return false;
    };
    if (d->running) return refuse(FtpError::StillExecuting, QStringLiteral("Still executing last request."));

    const QString name = operation.trimmed().toUpper();
    Impl::Op op;
    if (name == QLatin1String("DIR"))
        op = Impl::Op::Dir;
    else if (name == QLatin1String("CD"))
        op = Impl::Op::Cd;
    else if (name == QLatin1String("CDUP"))
        op = Impl::Op::Cdup;
    else if (name == QLatin1String("GET"))
        op = Impl::Op::Get;
    else
        return refuse(FtpError::BadRequest, QStringLiteral("Unknown operation."));

    const QString host = RemoteHost.trimmed();
    if (host.isEmpty()) return refuse(FtpError::BadRequest, QStringLiteral("No host."));
    if (RemotePort < 1 || RemotePort > 65535)
        return refuse(FtpError::BadRequest, QStringLiteral("The port is not from 1 to 65535."));

    // Another server or login starts from its own login folder.
    const QString key =
        host.toLower() + QLatin1Char('\n') + QString::number(RemotePort) + QLatin1Char('\n') + UserName;
    // The password is not part of the key, so a change of it alone keeps the folder. The line
    // breaks keep host, port and user name apart.
    if (key != d->connectionKey) {
        d->connectionKey = key;
        d->folder = Folder();
        d->entryPath.clear();
        d->rawNames.clear();
        d->loggedIn = false;
    }

    // Worked out on a copy: the current folder does not change if the request is turned down or
    // fails.
    Folder target = d->base();
    QString fileName;
    switch (op) {
    case Impl::Op::Dir:
        break;
    case Impl::Op::Cd:
        if (argument.isEmpty()) return refuse(FtpError::BadRequest, QStringLiteral("No folder."));
        target = resolve(target, argument);
        break;
    case Impl::Op::Cdup:
        target = resolve(target, QStringLiteral(".."));
        break;
    case Impl::Op::Get: {
        if (argument.isEmpty() || argument.endsWith(QLatin1Char('/')) || localFile.isEmpty())
            return refuse(FtpError::BadRequest, QStringLiteral("No file."));
        const qsizetype slash = argument.lastIndexOf(QLatin1Char('/'));
        fileName = argument.mid(slash + 1);
        if (fileName == QLatin1String(".") || fileName == QLatin1String(".."))
            return refuse(FtpError::BadRequest, QStringLiteral("No file."));
        // The slash stays on the folder part, so "/a.txt" gives "/" and resolves to the root.
        // "sub/a.txt" gives "sub/" and the file name "a.txt".
        if (slash >= 0) target = resolve(target, argument.left(slash + 1));
        break;
    }
    }
    const std::optional<QByteArray> path = d->urlPath(target, fileName);
    if (!path) return refuse(FtpError::BadRequest, QStringLiteral("A name holds a line break or a NUL."));

    std::unique_ptr<QSaveFile> file;
    if (op == Impl::Op::Get) {
        // Opened before the server is asked, so a local path that cannot be written costs no
        // connection. Without the direct fallback, open fails where no temporary file can be made,
        // instead of writing over the existing file.
        file = std::make_unique<QSaveFile>(localFile);
        file->setDirectWriteFallback(false);
        if (!file->open(QIODevice::WriteOnly))
            return refuse(FtpError::LocalFile, QStringLiteral("The local file could not be made."));
    }

    // Start.
    d->ensureHandles();
    d->running = true;
    d->op = op;
    d->target = target;
    d->listingBytes.clear();
    d->listingTooLong = false;
    d->file = std::move(file);
    d->fileFailed = false;
    d->maxFileSize = op == Impl::Op::Get ? qMax<qint64>(0, MaxFileSize) : 0;
    d->fileBytes = 0;
    d->fileTooLarge = false;
    d->reused = d->loggedIn;
    d->sawSocket = d->sawLogin = d->sentRequest = d->sentReceiving = false;
    d->lastBytes = -1;
    d->lastTotal = 0;
    const QString folderName = target.text().isEmpty() ? QStringLiteral("the login folder") : target.text();
    switch (op) {
    case Impl::Op::Get:
        d->what = fileName;
        break;
    case Impl::Op::Dir:
        d->what = QStringLiteral("The listing of %1").arg(folderName);
        break;
    case Impl::Op::Cd:
    case Impl::Op::Cdup:
        d->what = QStringLiteral("The way to %1").arg(folderName);
        break;
    }
    d->lastRefusal.clear();
    d->errorBuffer[0] = '\0';
    if (op == Impl::Op::Dir) {
        d->listing.clear();
        d->chunkPos = 0;
    }
    // Queued and posted rather than emitted, so the caller has Execute's result before the first
    // signal arrives.
    d->queue(Impl::Event::State, d->reused ? icRequesting : icResolvingHost);
    d->post();

    const std::optional<QString> urlHost = Impl::urlHost(host);
    if (!urlHost || ReservedHosts::NeverResolves(host)) {
        // Running stays true until flush reaches this report, so the failure looks to the caller
        // like any that libcurl finds later. The deadline and the sweep are not started for it.
        d->queue(Impl::Event::Fail, FtpError::NameNotResolved, 0,
                 QStringLiteral("Could not resolve host: %1").arg(host));
        return true;
    }

    const QByteArray url =
        "ftp://" + urlHost->toLatin1() + ':' + QByteArray::number(RemotePort) + '/' + *path;
    CURL* easy = d->easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    // The easy handle is used again, so a name from an earlier operation has to be cleared.
    // Without one, libcurl logs in as anonymous.
    if (UserName.isEmpty()) {
        curl_easy_setopt(easy, CURLOPT_USERNAME, nullptr);
        curl_easy_setopt(easy, CURLOPT_PASSWORD, nullptr);
    } else {
        curl_easy_setopt(easy, CURLOPT_USERNAME, UserName.toUtf8().constData());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, Password.toUtf8().constData());
    }
    // At least one second: for libcurl a 0 would mean its own default time-out, or no check of the
    // speed at all.
    const long seconds = qMax(1, RequestTimeout);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, seconds);
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, seconds);
    // A size the server tells beforehand is refused before any byte comes.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(d->maxFileSize));
    // Without a body libcurl only walks the path, which is all a change of folder needs: it
    // succeeds if the server accepts each CWD.
    curl_easy_setopt(easy, CURLOPT_NOBODY, op == Impl::Op::Cd || op == Impl::Op::Cdup ? 1L : 0L);
    // libcurl answers this by asking for a timer through onTimer, and the transfer gets going from
    // there in the event loop.
    curl_multi_add_handle(d->multi, easy);
    d->sweepTimer.start();
    d->deadlineSeconds = TransferDeadline;
    // A deadline of 0 or below sets no bound on the whole operation; the time-outs for a stall
    // still hold.
    if (TransferDeadline > 0) d->deadlineTimer.start(TransferDeadline * 1000);
    return true;
}

bool FtpConnection::StillExecuting() const {
    return d->running;
}

// Ends whatever runs and closes the connection, also an idle one with a standing login. The
// signals go out directly from here, not through the queue.
void FtpConnection::Cancel() {
    const bool wasRunning = d->running;
    // An operation that has ended but not yet said so still says it, once.
    const bool endPending = !wasRunning && d->endPending();
    // Asked before teardown, which clears all three. With nothing open, no disconnecting states
    // are reported.
    const bool open = wasRunning || d->loggedIn || !d->watches.isEmpty();
    d->teardown();
    // Must come after endPending was asked, which looks for reports of the current serial. From
    // here on those still queued are stale, and flush drops them.
    ++d->serial;
    if (wasRunning) {
        d->responseCode = FtpError::Cancelled;
        d->responseInfo = QStringLiteral("The operation was cancelled.");
    }
    QPointer<FtpConnection> alive(this);
    if (open) {
        emit StateChanged(icDisconnecting);
        if (!alive) return;
        emit StateChanged(icDisconnected);
        if (!alive) return;
    }
    if (wasRunning || endPending) emit Ended();
}

// Hands out the last listing piece by piece: 10000 characters come as 4096, 4096 and 1808, then as
// empty texts. A new DIR starts again from the front; other operations leave the listing and the
// position alone.
QString FtpConnection::GetChunk() {
    const QString piece = d->listing.mid(d->chunkPos, kChunk);
    d->chunkPos += piece.size();
    return piece;
}

int FtpConnection::ResponseCode() const {
    return d->responseCode;
}

QString FtpConnection::ResponseInfo() const {
    return d->responseInfo;
}

// As the server named it at login; empty until then, and again once Execute is given another host,
// port or user name.
QString FtpConnection::LoginFolder() const {
    return d->entryPath;
}

// Ends in a slash, or is empty while the login folder is unknown and no other was entered.
QString FtpConnection::CurrentFolder() const {
    return d->base().text();
}
