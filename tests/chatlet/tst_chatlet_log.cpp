// The log writer: record format, byte mapping, and a log that another
// program deletes between records.
#include "ChatletLog.h"
#include "ChatletState.h"
#include "ConsoleCapture.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using chatlet::LogLine;

// Writes records through LogLine and compares what reaches the log file and standard output. A
// record in the file is a 22-byte time stamp followed by the text, so the tests cut 22 bytes off
// to get at the text. The log name is part of the global options: init resets them, removes the
// file left by the test before and sets the name again.
class ChatletLogTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString logPath_;

    // A missing file reads as empty, so tests that care about the difference ask QFile::exists.
    QByteArray readLog() const {
        QFile file(logPath_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init() {
        chatlet::ResetState();
        logPath_ = dir_.filePath("chatlet.log");
        QFile::remove(logPath_);
        chatlet::Options().logFile = logPath_.toStdString();
    }
    void cleanup() { chatlet::ResetState(); }

    void recordHasTimeStampAndText() {
        const QDateTime before = QDateTime::currentDateTime();
        LogLine("Server Port: %ld\n", 28960L);
        const QDateTime after = QDateTime::currentDateTime();

        const QByteArray log = readLog();
        const QRegularExpression format(
            R"(^\[(\d\d)\.(\d\d)\.(\d{4}) (\d\d):(\d\d):(\d\d)\] Server Port: 28960\n$)");
        const auto match = format.match(QString::fromLatin1(log));
        QVERIFY2(match.hasMatch(), log.constData());
        // The record puts the month before the day, so the groups are joined as 3, 1, 2 to give
        // year, month, day.
        const QDateTime stamp =
            QDateTime::fromString(match.captured(3) + match.captured(1) + match.captured(2) +
                                      match.captured(4) + match.captured(5) + match.captured(6),
                                  "yyyyMMddhhmmss");
        QVERIFY(stamp.isValid());
        // The stamp has whole seconds only: a record made at 5.4 s is stamped 5 and would lie
        // before a start taken at 5.3 s. One second of slack covers that.
        QVERIFY(stamp >= before.addSecs(-1) && stamp <= after.addSecs(1));
    }

    void timeStampFieldsArePadded() {
        std::tm t{};
        // std::tm counts years from 1900 and months from 0, so month 2 is printed as 03.
        t.tm_year = 2009 - 1900;
        t.tm_mon = 2;
        t.tm_mday = 7;
        t.tm_hour = 4;
        t.tm_min = 5;
        t.tm_sec = 6;
        QCOMPARE(QByteArray::fromStdString(chatlet::FormatLogRecord(t, "x\n")),
                 QByteArray("[03.07.2009 04:05:06] x\n"));
    }

    void bytesOutsidePrintableRangeBecomeFA_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("logged");
        QTest::newRow("printable kept") << QByteArray(" ~az09") << QByteArray(" ~az09");
        QTest::newRow("DEL kept") << QByteArray("a\x7f") << QByteArray("a\x7f");
        QTest::newRow("CR and LF kept") << QByteArray("a\r\nb") << QByteArray("a\r\nb");
        // The tab is replaced as well, one byte for one byte, so the length stays the same. The
        // literal is split because a hex escape would otherwise take the b as another digit.
        QTest::newRow("control bytes") << QByteArray("a\x01\tb\x1b")
                                       << QByteArray("a\xfa\xfa"
                                                     "b\xfa");
        // Bytes from 80 up stay as they are, so a replaced byte cannot be told from a real FA in
        // the file.
        QTest::newRow("high bytes") << QByteArray("\x80\xfa\xff") << QByteArray("\x80\xfa\xff");
    }
    void bytesOutsidePrintableRangeBecomeFA() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, logged);
        LogLine("%s\n", text.constData());
        QCOMPARE(readLog().mid(22), logged + "\n");
    }

    void deletedLogIsCreatedAgainByNextRecord() {
        LogLine("first\n");
        QVERIFY(readLog().endsWith("] first\n"));
        // On Unix a writer that kept the file open would go on writing to the removed file. The
        // second record has to start a new file that lacks the first.
        QVERIFY(QFile::remove(logPath_));
        LogLine("second\n");
        const QByteArray log = readLog();
        QVERIFY(log.startsWith('['));
        QCOMPARE(log.mid(22), QByteArray("second\n"));
    }

    void recordsAreAppended() {
        LogLine("one\n");
        LogLine("two\n");
        const QList<QByteArray> lines = readLog().split('\n');
        // Two line feeds split the text into three parts, the last one empty.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0).mid(22), QByteArray("one"));
        QCOMPARE(lines.at(1).mid(22), QByteArray("two"));
    }

    void emptyLogNameWritesConsoleOnly() {
        chatlet::Options().logFile.clear();
        LogLine("nowhere\n");
        QVERIFY(!QFile::exists(logPath_));
    }

    void unwritableLogLosesRecordQuietly() {
        // The folder does not exist, and logging must neither create it nor fail loudly.
        chatlet::Options().logFile = dir_.filePath("missing-folder/chatlet.log").toStdString();
        LogLine("lost\n");
        QVERIFY(!QFile::exists(dir_.filePath("missing-folder/chatlet.log")));
    }

    void recordTextIsCutAt4096() {
        const QByteArray text(5000, 'x');
        LogLine("%s", text.constData());
        // The cut applies to the text alone: 4096 bytes plus the 22 of the stamp make 4118, and no
        // line feed is added.
        QCOMPARE(readLog().size(), 22 + 4096);
    }

    void consoleGetsTextUnchanged() {
        const QByteArray console = CapturedConsole([] {
            LogLine("a\x01"
                    "b\n");
        });
        // The console gets the raw control byte and no time stamp; only the file gets the
        // replacement byte.
        QCOMPARE(console, QByteArray("a\x01"
                                     "b\n"));
        QCOMPARE(readLog().mid(22), QByteArray("a\xfa"
                                               "b\n"));
    }

    void submittedLineIsLoggedButNotEchoed() {
        const QByteArray console = CapturedConsole([] {
            // While this flag is set the record goes to the file only, as typed keys have already
            // been echoed once. It is session state, so it is cleared again right after the call.
            chatlet::Session().echoSuppress = true;
            LogLine("typed\n");
            chatlet::Session().echoSuppress = false;
        });
        QCOMPARE(console, QByteArray());
        QCOMPARE(readLog().mid(22), QByteArray("typed\n"));
    }
};

QTEST_GUILESS_MAIN(ChatletLogTest)
#include "tst_chatlet_log.moc"
