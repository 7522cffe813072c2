#include "TestHome.h"

#include "PromptScript.h"
#include "core/modINIFile.h"
#include "platform/App.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <memory>

namespace {

// The program folder as the program's provisioning leaves it for the shipped
// files it is given, made once per test process; every home starts as a
// copy of it. The program syncs each file it provisions to the disk, as a
// user's folder must survive a crash; for each test's throw-away folder that
// would be the better part of the suite's time.
QString Provisioned() {
    static QHash<QString, std::shared_ptr<QTemporaryDir>> made;
    const QString shipped = App::ShippedDataPath();
    std::shared_ptr<QTemporaryDir>& folder = made[shipped];
    if (!folder) {
        folder = std::make_shared<QTemporaryDir>();
        qputenv("CODVANTOR_HOME", folder->path().toUtf8());
        App::ProvisionShippedFiles();
    }
    return folder->path();
}

// Copies the folders and files of one folder into another, as they are.
void CopyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir()) {
            QDir().mkpath(target);
            continue;
        }
        QFile in(source), out(target);
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) out.write(in.readAll());
        out.close();
        QFile::setPermissions(target, in.permissions());
    }
}

} // namespace

TestHome::TestHome() {
    hadPrevious_ = qEnvironmentVariableIsSet("CODVANTOR_HOME");
    previous_ = qgetenv("CODVANTOR_HOME");
    CopyTree(Provisioned(), dir_.path());
    qputenv("CODVANTOR_HOME", dir_.path().toUtf8());
    // No chat client until the test gives one.
    qunsetenv("VANTOR_CHATLET");
    // The per-user settings ("registry") of a test live in its own folder,
    // as CODVANTOR_HOME says.
    // A test starts from empty settings, not from the first-start ones the
    // program ships; a test that wants a key writes it.
    QFile::remove(dir_.path() + "/Preferences.ini");
    Prompt::Handler* current = Prompt::SetHandler(nullptr);
    Prompt::SetHandler(current);
    if (!current) strictPrompts_ = std::make_unique<PromptScript>();
}

TestHome::~TestHome() {
    qunsetenv("VANTOR_CHATLET");
    if (hadPrevious_)
        qputenv("CODVANTOR_HOME", previous_);
    else
        qunsetenv("CODVANTOR_HOME");
}

void TestHome::write(const QString& relative, const QByteArray& bytes) const {
    const QString path = file(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    f.close();
    // A test's file stands for one the admin edited a while ago: the program
    // sees it at its next read, not only after the settings files' next look
    // at the disk.
    modINIFile::Forget(path);
}

QByteArray TestHome::read(const QString& relative) const {
    QFile f(file(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString TestHome::ChatletBinary() {
    return QStringLiteral(CHATLET_BINARY);
}

void TestHome::installChatlet(const QString& program) const {
    qputenv("VANTOR_CHATLET", program.toUtf8());
}
