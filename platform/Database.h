#pragma once
// The program's databases: SQLite files that keep the names the program has
// always used for them ("Logging.mdb", "Chat/PlayerWarns.mdb", ...). Every
// operation opens its file, does its work and closes it again; values always
// travel as bound parameters, never pasted into the statement text.
//
// A database template in the program folder's Tempfiles is SQL text: the
// template of "Logging.mdb" is "Tempfiles/Logging.sql", the one of
// "Chat/PlayerWarns.mdb" is "Tempfiles/Chat/PlayerWarns.sql". Creating a
// database from its template runs that text on a new, empty file.
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

class QSqlDatabase;
class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

namespace Database {

// How long a statement waits by default for another connection's lock on
// the file before it fails.
inline constexpr int kDefaultBusyTimeoutMs = 5000;

// One open database for the length of one operation. It opens an existing
// file only (a missing file is an error, never a new empty database) and
// closes when it goes out of scope. A statement that meets another
// connection's lock waits up to busyTimeoutMs for it, then fails.
class Connection {
public:
    explicit Connection(const QString& file, int busyTimeoutMs = kDefaultBusyTimeoutMs);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return open_; }
    QString lastError() const { return error_; }

    // Runs one statement with its "?" placeholders bound to values in order.
    // False (lastError() says why) when it could not run.
    bool exec(const QString& sql, const QVariantList& values = {});
    // The rows of one query, in the order the database yields them; nothing
    // when the query could not run.
    std::optional<QList<QSqlRecord>> select(const QString& sql, const QVariantList& values = {});
    // The same rows as plain values, typed as in record(): an integer, a
    // double, a text, bytes, or an empty value for NULL.
    std::optional<QList<QVariantList>> selectValues(const QString& sql, const QVariantList& values = {});
    // The same rows with every value as the text QVariant::toString() gives
    // it (NULL: a null string): for lists that show what they read.
    std::optional<QList<QStringList>> selectTexts(const QString& sql, const QVariantList& values = {});
    // The rows of one query handed to visit one at a time as the database
    // yields them, none kept: for tables too long to hold twice. The query
    // stands on its current row (value(i), record()) while visit runs.
    // False when the query could not run.
    bool each(const QString& sql, const QVariantList& values,
              const std::function<void(const QSqlQuery&)>& visit);
    // The key the database gave the row the last INSERT added.
    QVariant lastInsertId() const { return lastId_; }
    bool hasTable(const QString& table);

    // Runs one statement once for every list of values (each with a value
    // for every placeholder), prepared once: a batch of rows costs one parse,
    // not one a row. A run that fails is left out and the others go on; how
    // many ran.
    qsizetype execEach(const QString& sql, const QList<QVariantList>& valueLists);

    // Runs statements one after the other inside one transaction; false and
    // nothing changed when one fails.
    bool execScript(const QString& script);
    // Runs one statement once per list of bound values, all inside one
    // transaction; false and nothing changed when one fails.
    bool execAllOrNone(const QString& sql, const QList<QVariantList>& rows);

    // Many writes as one: they reach the file together at commit(). A
    // transaction not committed when the connection closes is undone.
    bool transaction();
    bool commit();

private:
    // Runs work inside one transaction: committed when it says so, else rolled back.
    bool inTransaction(const std::function<bool(QSqlDatabase&)>& work);
    // The statement for sql with values bound and run, kept prepared for the
    // next call with the same text; nullptr (error_ says why) when it failed.
    QSqlQuery* run(const QString& sql, const QVariantList& values);
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> prepared_;
    // Writes (exec, execEach) go straight to SQLite on the same connection:
    // Qt's binding names every placeholder anew at each bind, the dearest
    // part of a batch of small rows. Statements kept prepared like above.
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    sqlite3* native_ = nullptr;
    std::unordered_map<QString, std::unique_ptr<sqlite3_stmt, Finalize>> nativePrepared_;
    sqlite3_stmt* nativeStatement(const QString& sql);
    // Binds values in order and runs the statement, handing each row to
    // visit when given; false (error_ says why) when it failed.
    bool runNative(sqlite3_stmt* statement, const QVariantList& values,
                   const std::function<void(sqlite3_stmt*)>& visit = {});
    // Binds values in order and hands each row to visit; false (error_ says
    // why) when the query could not run.
    bool eachNative(const QString& sql, const QVariantList& values,
                    const std::function<void(sqlite3_stmt*)>& visit);
    QString name_;
    QString error_;
    QVariant lastId_;
    bool open_ = false;
};

// One-statement operations on a file: open, run, close.
bool Exec(const QString& file, const QString& sql, const QVariantList& values = {});
std::optional<QList<QSqlRecord>> Select(const QString& file, const QString& sql,
                                        const QVariantList& values = {});
std::optional<QList<QStringList>> SelectTexts(const QString& file, const QString& sql,
                                              const QVariantList& values = {});

// Whether another connection holds the file's write lock (a writer at work,
// or a program that keeps a write transaction open). Asks without waiting;
// a missing file is not held.
bool WriteLocked(const QString& file);

// The statements of an SQL text: split at ";" outside quotes, "--" comments
// dropped, empty statements left out.
QStringList SplitStatements(const QString& script);

// The template file of a database name relative to Tempfiles, e.g.
// "Chat/CAList.mdb" -> "<program>/Tempfiles/Chat/CAList.sql".
QString TemplatePath(const QString& databaseName);

// Creates the database file target from an SQL template file. Nothing
// happens (false) when target already exists, the template is missing or
// unreadable, or its statements fail; a half-made file is never left behind.
bool CreateFromSchema(const QString& schemaFile, const QString& target);

// CreateFromSchema with the template of databaseName in the program folder's
// Tempfiles.
bool CreateFromTemplate(const QString& databaseName, const QString& target);

} // namespace Database
