#include "core/modINIFile.h"

#include "platform/Cp1252.h"
#include "platform/FileStamp.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QSaveFile>

#include <chrono>
#include <optional>

namespace modINIFile {

namespace {

struct Line {
    QByteArray raw; // the line with its own line end
    QString text;   // decoded, without the line end
};

QList<Line> splitLines(const QByteArray& data) {
    QList<Line> lines;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        const qsizetype next = end < 0 ? data.size() : end + 1;
        QByteArray raw = data.mid(start, next - start);
        QByteArray body = raw;
        if (body.endsWith('\n')) body.chop(1);
        if (body.endsWith('\r')) body.chop(1);
        lines.append({raw, Cp1252::decode(body)});
        start = next;
    }
    return lines;
}

// The section name when the line is a section line.
bool sectionName(const QString& text, QString* name) {
    const QString t = text.trimmed();
    if (!t.startsWith('[')) return false;
    const qsizetype close = t.indexOf(']');
    *name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return true;
}

// The key and the value as written (blanks around it dropped) when the line
// is a key line.
bool keyValue(const QString& text, QString* key, QString* value) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(';')) return false;
    const qsizetype eq = t.indexOf('=');
    if (eq < 0) return false;
    *key = t.left(eq).trimmed();
    *value = t.mid(eq + 1).trimmed();
    return true;
}

QString unquoted(const QString& v) {
    if (v.size() >= 2 && ((v.startsWith('"') && v.endsWith('"')) || (v.startsWith('\'') && v.endsWith('\''))))
        return v.mid(1, v.size() - 2);
    return v;
}

bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A file read once and kept until its stamp changes: the program reads the
// same few settings files on every datagram and keystroke. A missing file is
// kept too, as one without values.
struct Parsed {
    FileStamp stamp;
    qint64 checkedAtMs = 0;         // when the stamp was last compared with the disk
    QHash<QString, QString> values; // folded "section\nkey" -> value as written; the first in the file wins
};

QString lookupKey(const QString& section, const QString& key) {
    return section.toCaseFolded() + QLatin1Char('\n') + key.toCaseFolded();
}

Parsed parse(const QByteArray& data) {
    Parsed p;
    QString section;
    bool inAnySection = false;
    for (const Line& line : splitLines(data)) {
        QString name, k, v;
        if (sectionName(line.text, &name)) {
            section = name;
            inAnySection = true;
        } else if (inAnySection && keyValue(line.text, &k, &v)) {
            const QString id = lookupKey(section, k);
            if (!p.values.contains(id)) p.values.insert(id, v);
        }
    }
    return p;
}

constexpr qsizetype kMaxCachedFiles = 64;

QHash<QString, Parsed>& cache() {
    static QHash<QString, Parsed> files;
    return files;
}

} // namespace

namespace {

qint64 steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Clock clockInUse = &steadyMs;
qint64 diskChecks = 0;

struct Listener {
    int handle;
    ChangeListener tell;
};
QList<Listener>& listeners() {
    static QList<Listener> all;
    return all;
}

void tellChanged(const QString& file) {
    // A listener may add or remove listeners.
    const QList<Listener> now = listeners();
    for (const Listener& l : now)
        if (l.tell) l.tell(file);
}

FileStamp stampOf(const QString& file) {
    ++diskChecks;
    return FileStamp::Of(file);
}

const Parsed* parsed(const QString& file) {
    const qint64 now = clockInUse();
    auto it = cache().find(file);
    if (it != cache().end() && now - it->checkedAtMs < CheckIntervalMs && now >= it->checkedAtMs) return &*it;
    const FileStamp stamp = stampOf(file);
    if (it != cache().end() && it->stamp == stamp) {
        it->checkedAtMs = now;
        return &*it;
    }
    Parsed fresh;
    if (stamp.exists) {
        QFile f(file);
        // Unreadable now: not kept, so that the next read tries again.
        if (!f.open(QIODevice::ReadOnly)) {
            cache().remove(file);
            return nullptr;
        }
        fresh = parse(f.readAll());
    }
    fresh.stamp = stamp;
    fresh.checkedAtMs = now;
    if (it == cache().end() && cache().size() >= kMaxCachedFiles) cache().clear();
    return &*cache().insert(file, std::move(fresh));
}

std::optional<QString> written(const QString& file, const QString& section, const QString& key) {
    const Parsed* p = parsed(file);
    if (!p) return std::nullopt;
    const auto value = p->values.constFind(lookupKey(section, key));
    if (value == p->values.constEnd()) return std::nullopt;
    return *value;
}

} // namespace

void Forget(const QString& file) {
    cache().remove(file);
    tellChanged(file);
}

void ForgetAll() {
    cache().clear();
    tellChanged(QString());
}

int AddChangeListener(ChangeListener listener) {
    static int last = 0;
    listeners().append({++last, std::move(listener)});
    return last;
}

void RemoveChangeListener(int handle) {
    listeners().removeIf([handle](const Listener& l) { return l.handle == handle; });
}

void SetClock(Clock clock) {
    clockInUse = clock ? clock : &steadyMs;
}

qint64 DiskChecks() {
    return diskChecks;
}

QString ReadIniValue(const QString& file, const QString& section, const QString& key, const QString& def) {
    const std::optional<QString> value = written(file, section, key);
    return value ? unquoted(*value) : def;
}

QString ReadIniValueAsWritten(const QString& file, const QString& section, const QString& key,
                              const QString& def) {
    return written(file, section, key).value_or(def);
}

bool WriteIniValue(const QString& file, const QString& section, const QString& key, const QString& value) {
    QByteArray data;
    {
        QFile f(file);
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly)) return false;
            data = f.readAll();
        }
    }
    QList<Line> lines = splitLines(data);
    // A value cannot span lines in this format; a line break would otherwise
    // smuggle further keys or sections into the file.
    auto oneLine = [](QString s) { return s.replace('\r', ' ').replace('\n', ' '); };
    const QByteArray newLine = Cp1252::encode(oneLine(key)) + '=' + Cp1252::encode(oneLine(value)) + "\r\n";

    qsizetype sectionAt = -1; // index of the section line
    qsizetype insertAt = -1;  // after the last non-blank line of the section
    qsizetype replaceAt = -1; // the existing key line
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name, k, v;
        if (sectionName(lines[i].text, &name)) {
            if (inSection) break; // the section ended
            inSection = same(name, section);
            if (inSection) {
                sectionAt = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (!inSection) continue;
        if (!lines[i].text.trimmed().isEmpty()) insertAt = i + 1;
        if (keyValue(lines[i].text, &k, &v) && same(k, key)) {
            replaceAt = i;
            break;
        }
    }

    auto endWithNewline = [&lines](qsizetype index) {
        if (index >= 0 && index < lines.size() && !lines[index].raw.endsWith('\n'))
            lines[index].raw += "\r\n";
    };
    if (replaceAt >= 0) {
        lines[replaceAt].raw = newLine;
    } else if (sectionAt >= 0) {
        endWithNewline(insertAt - 1);
        lines.insert(insertAt, {newLine, QString()});
    } else {
        endWithNewline(lines.size() - 1);
        lines.append({"[" + Cp1252::encode(section) + "]\r\n", QString()});
        lines.append({newLine, QString()});
    }

    QByteArray out;
    out.reserve(data.size() + newLine.size() + section.size() + 4);
    for (const Line& line : lines)
        out += line.raw;

    // Whatever happens below, the next read looks at the file again.
    cache().remove(file);
    QSaveFile save(file);
    bool done = save.open(QIODevice::WriteOnly) && save.write(out) == out.size();
    if (done)
        done = save.commit();
    else
        save.cancelWriting();
    tellChanged(file);
    return done;
}

} // namespace modINIFile
