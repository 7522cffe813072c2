/*
 * Runs SQL on SQLite files and builds new files from schema scripts. A Connection opens one
 * existing file under its own Qt connection name and keeps its prepared statements by their text.
 * exec, execEach and selectValues go straight to the SQLite handle when Qt's driver gives one, and
 * through QSqlQuery otherwise; select, each and the transaction helpers use Qt's side of the same
 * open database. A Connection keeps the reason for a failure in error_. The free functions Exec,
 * Select and SelectTexts open one for a single call, while CreateFromSchema fills a passing file
 * and renames it into place.
 */
#include "platform/Database.h"

#include "platform/App.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QTime>
#include <QUuid>
#include <QVarLengthArray>

#include <sqlite3.h>

namespace Database {

namespace {

QString nextConnectionName() {
    static quint64 counter = 0;
    return QStringLiteral("vantor-db-%1").arg(++counter);
}

// The false keeps Qt from opening a closed connection here. The object returned shares the
// connection, so it must be gone before removeDatabase is called for the name.
QSqlDatabase handle(const QString& name) {
    return QSqlDatabase::database(name, false);
}

// Opens any file, existing or not; the callers decide whether a new one is wanted.
bool openFile(const QString& name, const QString& file, QString* error,
              int busyTimeoutMs = kDefaultBusyTimeoutMs) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(0, busyTimeoutMs)));
    // The name stays registered after a failure too, so the caller must remove it either way.
    if (!db.open()) {
        *error = db.lastError().text();
        return false;
    }
    return true;
}

bool prepareAndRun(QSqlQuery& query, const QString& sql, const QVariantList& values, QString* error) {
    if (!query.prepare(sql)) {
        *error = query.lastError().text();
        return false;
    }
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    return true;
}

// The SQLite connection under Qt's, when the driver is Qt's SQLite driver.
sqlite3* nativeHandle(const QString& name) {
    const QSqlDatabase db = handle(name);
    if (!db.driver()) return nullptr;
    const QVariant v = db.driver()->handle();
    // The type name is checked because the cast below relies on it: another driver's handle would
    // be read as the wrong pointer. A null result leaves Connection on its QSqlQuery path.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

// What Qt's SQLite driver stores as NULL: an empty variant, and a null
// string, byte array, date, time or id.
bool storedAsNull(const QVariant& v) {
    if (v.isNull()) return true;
    // In Qt 6 QVariant::isNull does not ask the value inside, so a null QString needs its own
    // test. An empty string that is not null passes as text and is stored as ''.
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return static_cast<const QDateTime*>(v.constData())->isNull();
    case QMetaType::QDate:
        return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime:
        return static_cast<const QTime*>(v.constData())->isNull();
    case QMetaType::QUuid:
        return static_cast<const QUuid*>(v.constData())->isNull();
    default:
        return false;
    }
}

// Binds one value as Qt's SQLite driver binds it, so that a row reads the
// same whichever way it was written.
// A text is bound as the UTF-8 bytes in utf8, which the caller keeps until
// the statement has run.
int bindNative(sqlite3_stmt* statement, int index, const QVariant& value, QByteArray& utf8) {
    if (storedAsNull(value)) return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const auto* bytes = static_cast<const QByteArray*>(value.constData());
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; the texts built in the
        // branches below need it because they die on return.
        return sqlite3_bind_blob(statement, index, bytes->constData(), int(bytes->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, index, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::QDateTime: {
        const QString text = value.toDateTime().toString(Qt::ISODateWithMs);
        return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    }
    case QMetaType::QTime: {
        const QString text = value.toTime().toString(u"hh:mm:ss.zzz");
        return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    }
    case QMetaType::QString: {
        // As UTF-8, the files' own encoding: SQLite's own conversion from
        // UTF-16 goes a character at a time.
        utf8 = static_cast<const QString*>(value.constData())->toUtf8();
        return sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    }
    default: {
        const QString text = value.toString();
        return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    }
    }
}

// A value as Qt's SQLite driver reads it.
QVariant columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return QByteArray(bytes, sqlite3_column_bytes(statement, column));
    }
    default: {
        // The text is fetched before its length, since the call settles the UTF-8 form that
        // sqlite3_column_bytes then measures.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
    }
    }
}

} // namespace

void Connection::Finalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Connection::Connection(const QString& file, int busyTimeoutMs) : name_(nextConnectionName()) {
    // SQLite would create an empty database at a missing path, so the file is looked for first.
    // When it is not there, no Qt connection is registered under name_.
    if (!QFileInfo(file).isFile()) {
        error_ = QStringLiteral("No database file: ") + file;
        return;
    }
    open_ = openFile(name_, file, &error_, busyTimeoutMs);
    if (open_) native_ = nativeHandle(name_);
}

Connection::~Connection() {
    // Every statement goes before the connection closes.
    nativePrepared_.clear();
    prepared_.clear();
    {
        // The braces end db's life before removeDatabase, which Qt wants called with no object
        // still using the connection.
        QSqlDatabase db = handle(name_);
        if (db.isOpen()) db.close();
    }
    if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
}

// Gives a query the cache owns, already run and standing before its first row, or null with the
// reason in error_. The caller calls finish() on it when done and must not hold it across another
// run, which may clear the cache.
QSqlQuery* Connection::run(const QString& sql, const QVariantList& values) {
    if (!open_) return nullptr;
    auto it = prepared_.find(sql);
    if (it == prepared_.end()) {
        // Values are always bound, never pasted in, so a connection meets a
        // handful of texts; the bound keeps a careless caller's cache small.
        if (prepared_.size() >= 32) prepared_.clear();
        auto query = std::make_unique<QSqlQuery>(handle(name_));
        query->setForwardOnly(true);
        if (!query->prepare(sql)) {
            error_ = query->lastError().text();
            return nullptr;
        }
        it = prepared_.emplace(sql, std::move(query)).first;
    }
    QSqlQuery* query = it->second.get();
    for (qsizetype i = 0; i < values.size(); ++i)
        query->bindValue(int(i), values.at(i));
    if (!query->exec()) {
        error_ = query->lastError().text();
        query->finish();
        return nullptr;
    }
    return query;
}

// The cache keeps ownership here as well: the pointer is good until a new text finds 32 statements
// stored and clears them.
sqlite3_stmt* Connection::nativeStatement(const QString& sql) {
    auto it = nativePrepared_.find(sql);
    if (it != nativePrepared_.end()) return it->second.get();
    if (nativePrepared_.size() >= 32) nativePrepared_.clear();
    sqlite3_stmt* statement = nullptr;
    // The length is in bytes, two for each UTF-16 unit. With no tail pointer asked for, anything
    // after the first statement in the text is ignored.
    const int prepared =
        sqlite3_prepare16_v2(native_, sql.utf16(), int(sql.size() * sizeof(QChar)), &statement, nullptr);
    // A text of blanks or comments alone compiles without error to a null statement, so both are
    // tested. Finalizing null does nothing.
    if (prepared != SQLITE_OK || !statement) {
        error_ = QString::fromUtf8(sqlite3_errmsg(native_));
        sqlite3_finalize(statement);
        return nullptr;
    }
    nativePrepared_.emplace(sql, std::unique_ptr<sqlite3_stmt, Finalize>(statement));
    return statement;
}

bool Connection::runNative(sqlite3_stmt* statement, const QVariantList& values,
                           const std::function<void(sqlite3_stmt*)>& visit) {
    // Every placeholder is bound anew below: the count must match.
    sqlite3_reset(statement);
    // Bindings outlive a reset, and texts from the run before point to buffers since freed; a
    // placeholder left unbound would read them.
    if (values.size() != sqlite3_bind_parameter_count(statement)) {
        error_ = QStringLiteral("Parameter count mismatch");
        return false;
    }
    // One buffer per value, alive until this function returns, because the texts are bound without
    // a copy.
    QVarLengthArray<QByteArray, 16> texts(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (bindNative(statement, int(i) + 1, values.at(i), texts[i]) != SQLITE_OK) {
            error_ = QString::fromUtf8(sqlite3_errmsg(native_));
            return false;
        }
    }
    // Without a visitor the first row is enough: the statement ran.
    int stepped;
    // An INSERT or UPDATE does all its work in the first step; only rows make the loop go on. What
    // visit reads of a row by pointer is gone at the next step.
    do {
        stepped = sqlite3_step(statement);
        if (stepped == SQLITE_ROW && visit) visit(statement);
    } while (stepped == SQLITE_ROW && visit);
    // Done with: a statement left open would hold the file.
    sqlite3_reset(statement);
    if (stepped != SQLITE_DONE && stepped != SQLITE_ROW) {
        error_ = QString::fromUtf8(sqlite3_errmsg(native_));
        return false;
    }
    return true;
}

// A failure leaves lastId_ as it was. After a statement that inserts nothing, such as an UPDATE,
// the native path gives the key of the connection's latest insert again.
bool Connection::exec(const QString& sql, const QVariantList& values) {
    if (native_) {
        sqlite3_stmt* statement = nativeStatement(sql);
        if (!statement || !runNative(statement, values)) return false;
        // As Qt gives it: no key when the connection never inserted a row.
        const qint64 id = sqlite3_last_insert_rowid(native_);
        lastId_ = id ? QVariant(id) : QVariant();
        return true;
    }
    QSqlQuery* query = run(sql, values);
    if (!query) return false;
    lastId_ = query->lastInsertId();
    // Done with: a statement left open would hold the file.
    query->finish();
    return true;
}

// Runs every list even after one fails and returns how many succeeded: with three lists and a
// failing second, the result is 2 and error_ tells of the second. It opens no transaction, so
// unless the caller did, each row is committed by itself.
qsizetype Connection::execEach(const QString& sql, const QList<QVariantList>& valueLists) {
    if (!open_ || valueLists.isEmpty()) return 0;
    if (native_) {
        sqlite3_stmt* statement = nativeStatement(sql);
        if (!statement) return 0;
        qsizetype ran = 0;
        for (const QVariantList& values : valueLists)
            if (runNative(statement, values)) ++ran;
        return ran;
    }
    QSqlQuery query(handle(name_));
    if (!query.prepare(sql)) {
        error_ = query.lastError().text();
        return 0;
    }
    qsizetype ran = 0;
    for (const QVariantList& values : valueLists) {
        for (qsizetype i = 0; i < values.size(); ++i)
            query.bindValue(int(i), values.at(i));
        if (query.exec())
            ++ran;
        else
            error_ = query.lastError().text();
    }
    return ran;
}

// An empty list means the query ran and found nothing; nullopt means it failed.
std::optional<QList<QSqlRecord>> Connection::select(const QString& sql, const QVariantList& values) {
    QSqlQuery* query = run(sql, values);
    if (!query) return std::nullopt;
    QList<QSqlRecord> rows;
    while (query->next())
        rows.append(query->record());
    query->finish();
    return rows;
}

bool Connection::eachNative(const QString& sql, const QVariantList& values,
                            const std::function<void(sqlite3_stmt*)>& visit) {
    if (!open_) return false;
    sqlite3_stmt* statement = nativeStatement(sql);
    return statement && runNative(statement, values, visit);
}

std::optional<QList<QVariantList>> Connection::selectValues(const QString& sql, const QVariantList& values) {
    QList<QVariantList> rows;
    if (!native_) {
        const auto records = select(sql, values);
        if (!records) return std::nullopt;
        rows.reserve(records->size());
        for (const QSqlRecord& r : *records) {
            QVariantList row;
            row.reserve(r.count());
            for (int i = 0; i < r.count(); ++i)
                row << r.value(i);
            rows.append(row);
        }
        return rows;
    }
    const bool ran = eachNative(sql, values, [&rows](sqlite3_stmt* statement) {
        const int columns = sqlite3_column_count(statement);
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << columnValue(statement, i);
        rows.append(std::move(row));
    });
    if (!ran) return std::nullopt;
    return rows;
}

// A NULL and an empty text both come out as an empty cell; selectValues keeps them apart.
std::optional<QList<QStringList>> Connection::selectTexts(const QString& sql, const QVariantList& values) {
    const auto valueRows = selectValues(sql, values);
    if (!valueRows) return std::nullopt;
    QList<QStringList> rows;
    rows.reserve(valueRows->size());
    for (const QVariantList& valueRow : *valueRows) {
        QStringList cells;
        cells.reserve(valueRow.size());
        for (const QVariant& value : valueRow)
            cells << value.toString();
        rows.append(std::move(cells));
    }
    return rows;
}

// Hands over one row at a time without collecting them. visit must not start another statement
// through run, such as select on this connection, as clearing a full cache would destroy the query
// being read.
bool Connection::each(const QString& sql, const QVariantList& values,
                      const std::function<void(const QSqlQuery&)>& visit) {
    QSqlQuery* query = run(sql, values);
    if (!query) return false;
    while (query->next())
        visit(*query);
    query->finish();
    return true;
}

bool Connection::hasTable(const QString& table) {
    if (!open_) return false;
    return handle(name_).tables().contains(table, Qt::CaseInsensitive);
}

// SQLite does not nest transactions, so this fails when called between transaction() and commit().
// work reports by its result: false undoes everything it did, and setting error_ is left to it.
bool Connection::inTransaction(const std::function<bool(QSqlDatabase&)>& work) {
    if (!open_) return false;
    QSqlDatabase db = handle(name_);
    if (!db.transaction()) {
        error_ = db.lastError().text();
        return false;
    }
    if (!work(db)) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        error_ = db.lastError().text();
        // A commit that fails, on a lock for example, can leave the transaction open; the rollback
        // closes it so that the next one can begin.
        db.rollback();
        return false;
    }
    return true;
}

bool Connection::execScript(const QString& script) {
    return inTransaction([&](QSqlDatabase& db) {
        // Qt's SQLite driver runs one statement per call, hence the split. The script must bring
        // no BEGIN or COMMIT of its own.
        for (const QString& statement : SplitStatements(script)) {
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                error_ = query.lastError().text();
                return false;
            }
        }
        return true;
    });
}

// Unlike execEach, one failing row undoes the rows before it. An empty list succeeds with nothing
// written.
bool Connection::execAllOrNone(const QString& sql, const QList<QVariantList>& rows) {
    return inTransaction([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        for (const QVariantList& values : rows)
            if (!prepareAndRun(query, sql, values, &error_)) return false;
        return true;
    });
}

// Tries to take the write lock and gives it back at once, so the answer holds only for that
// moment. A missing file, or one that cannot be opened, counts as not locked.
bool WriteLocked(const QString& file) {
    if (!QFileInfo(file).isFile()) return false;
    const QString name = nextConnectionName();
    bool locked = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        // Ask once: a held lock is the answer, not a reason to wait.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                query.exec(QStringLiteral("ROLLBACK"));
            } else {
                // SQLITE_BUSY (5) or SQLITE_LOCKED (6), or one of their
                // extended codes: another connection writes.
                const int code = query.lastError().nativeErrorCode().toInt() & 0xFF;
                // The low byte is the main code: the extended code 261 is 256 + 5, so it counts as
                // busy.
                locked = code == 5 || code == 6;
            }
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return locked;
}

bool Connection::transaction() {
    if (!open_) return false;
    QSqlDatabase db = handle(name_);
    if (db.transaction()) return true;
    error_ = db.lastError().text();
    return false;
}

bool Connection::commit() {
    if (!open_) return false;
    QSqlDatabase db = handle(name_);
    if (db.commit()) return true;
    error_ = db.lastError().text();
    db.rollback();
    return false;
}

// Opens and closes the file for this one call; the reason for a failure goes with the connection.
bool Exec(const QString& file, const QString& sql, const QVariantList& values) {
    Connection c(file);
    return c.exec(sql, values);
}

std::optional<QList<QSqlRecord>> Select(const QString& file, const QString& sql, const QVariantList& values) {
    Connection c(file);
    return c.select(sql, values);
}

std::optional<QList<QStringList>> SelectTexts(const QString& file, const QString& sql,
                                              const QVariantList& values) {
    Connection c(file);
    return c.selectTexts(sql, values);
}

QStringList SplitStatements(const QString& script) {
    QStringList out;
    QString current;
    // The mark that opened the quoted text, null outside one. In 'it''s; ok' the second mark
    // closes and the third opens again, so the semicolon stays inside.
    QChar quote;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (!quote.isNull()) {
            current += c;
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            current += c;
        } else if (c == '-' && i + 1 < script.size() && script.at(i + 1) == '-') {
            while (i < script.size() && script.at(i) != '\n')
                ++i;
            // The line break stands in for the comment, so words on both sides of it stay apart; i
            // rests on the break and the loop steps past it.
            current += '\n';
        } else if (c == ';') {
            if (!current.trimmed().isEmpty()) out << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}

QString TemplatePath(const QString& databaseName) {
    QString relative = databaseName;
    // Logging.mdb becomes Tempfiles/Logging.sql in the program folder; a name without .mdb just
    // gets .sql added.
    if (relative.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) relative.chop(4);
    return App::File(QStringLiteral("Tempfiles/") + relative + QStringLiteral(".sql"));
}

bool CreateFromSchema(const QString& schemaFile, const QString& target) {
    // exists() follows a link and is false when the link points nowhere, so links are refused by a
    // test of their own.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) return false;
    QFile schema(schemaFile);
    if (!schema.open(QIODevice::ReadOnly)) return false;
    const QString script = QString::fromUtf8(schema.readAll());

    // Built beside the target under a passing name and moved into place when
    // complete, so a reader never meets a half-made database.
    const QFileInfo info(target);
    if (!info.absoluteDir().exists()) return false;
    // The same folder keeps the rename within one file system. Until setAutoRemove(false), each
    // early return deletes the unfinished file.
    QTemporaryFile part(info.absoluteDir().filePath(info.fileName() + QStringLiteral(".XXXXXX")));
    if (!part.open()) return false;
    part.close();
    {
        const QString name = nextConnectionName();
        QString error;
        bool ok = false;
        {
            if (openFile(name, part.fileName(), &error)) {
                QSqlDatabase db = handle(name);
                ok = db.transaction();
                for (const QString& statement : SplitStatements(script)) {
                    if (!ok) break;
                    QSqlQuery query(db);
                    ok = query.exec(statement);
                }
                ok = ok && db.commit();
                if (!ok) db.rollback();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
        if (!ok) return false;
    }
    // QFile::rename does not overwrite, so a target that appeared meanwhile is kept and the result
    // is false.
    if (!QFile::rename(part.fileName(), target)) return false;
    part.setAutoRemove(false);
    return true;
}

bool CreateFromTemplate(const QString& databaseName, const QString& target) {
    return CreateFromSchema(TemplatePath(databaseName), target);
}

} // namespace Database
