#include "platform/Database.h"

#include "platform/App.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

namespace Database {

namespace {

QString nextConnectionName() {
    static quint64 counter = 0;
    return QStringLiteral("vantor-db-%1").arg(++counter);
}

QSqlDatabase handle(const QString& name) {
    return QSqlDatabase::database(name, false);
}

// Opens any file, existing or not; the callers decide whether a new one is wanted.
bool openFile(const QString& name, const QString& file, QString* error,
              int busyTimeoutMs = kDefaultBusyTimeoutMs) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(0, busyTimeoutMs)));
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

} // namespace

Connection::Connection(const QString& file, int busyTimeoutMs) : name_(nextConnectionName()) {
    if (!QFileInfo(file).isFile()) {
        error_ = QStringLiteral("No database file: ") + file;
        return;
    }
    open_ = openFile(name_, file, &error_, busyTimeoutMs);
}

Connection::~Connection() {
    prepared_.clear();
    {
        QSqlDatabase db = handle(name_);
        if (db.isOpen()) db.close();
    }
    if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
}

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

bool Connection::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery* query = run(sql, values);
    if (!query) return false;
    lastId_ = query->lastInsertId();
    // Done with: a statement left open would hold the file.
    query->finish();
    return true;
}

qsizetype Connection::execEach(const QString& sql, const QList<QVariantList>& valueLists) {
    if (!open_ || valueLists.isEmpty()) return 0;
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

std::optional<QList<QSqlRecord>> Connection::select(const QString& sql, const QVariantList& values) {
    QSqlQuery* query = run(sql, values);
    if (!query) return std::nullopt;
    QList<QSqlRecord> rows;
    while (query->next())
        rows.append(query->record());
    query->finish();
    return rows;
}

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
        db.rollback();
        return false;
    }
    return true;
}

bool Connection::execScript(const QString& script) {
    return inTransaction([&](QSqlDatabase& db) {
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

bool Connection::execAllOrNone(const QString& sql, const QList<QVariantList>& rows) {
    return inTransaction([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        for (const QVariantList& values : rows)
            if (!prepareAndRun(query, sql, values, &error_)) return false;
        return true;
    });
}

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

bool Exec(const QString& file, const QString& sql, const QVariantList& values) {
    Connection c(file);
    return c.exec(sql, values);
}

std::optional<QList<QSqlRecord>> Select(const QString& file, const QString& sql, const QVariantList& values) {
    Connection c(file);
    return c.select(sql, values);
}

QStringList SplitStatements(const QString& script) {
    QStringList out;
    QString current;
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
    if (relative.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) relative.chop(4);
    return App::File(QStringLiteral("Tempfiles/") + relative + QStringLiteral(".sql"));
}

bool CreateFromSchema(const QString& schemaFile, const QString& target) {
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) return false;
    QFile schema(schemaFile);
    if (!schema.open(QIODevice::ReadOnly)) return false;
    const QString script = QString::fromUtf8(schema.readAll());

    // Built beside the target under a passing name and moved into place when
    // complete, so a reader never meets a half-made database.
    const QFileInfo info(target);
    if (!info.absoluteDir().exists()) return false;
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
    if (!QFile::rename(part.fileName(), target)) return false;
    part.setAutoRemove(false);
    return true;
}

bool CreateFromTemplate(const QString& databaseName, const QString& target) {
    return CreateFromSchema(TemplatePath(databaseName), target);
}

} // namespace Database
