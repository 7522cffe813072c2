#include "TestHome.h"

#include "PromptScript.h"
#include "platform/App.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestHome::TestHome() {
    hadPrevious_ = qEnvironmentVariableIsSet("CODVANTOR_HOME");
    previous_ = qgetenv("CODVANTOR_HOME");
    qputenv("CODVANTOR_HOME", dir_.path().toUtf8());
    // The per-user settings ("registry") of a test live in its own folder,
    // as CODVANTOR_HOME says.
    App::ProvisionShippedFiles();
    // A test starts from empty settings, not from the first-start ones the
    // program ships; a test that wants a key writes it.
    QFile::remove(dir_.path() + "/Preferences.ini");
    Prompt::Handler* current = Prompt::SetHandler(nullptr);
    Prompt::SetHandler(current);
    if (!current) strictPrompts_ = std::make_unique<PromptScript>();
}

TestHome::~TestHome() {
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
}

QByteArray TestHome::read(const QString& relative) const {
    QFile f(file(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString TestHome::ChatletBinary() {
    return QStringLiteral(CHATLET_BINARY);
}

void TestHome::installChatlet() const {
    const QString target = file(QStringLiteral("Tempfiles/Chat/chatlet"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    QFile::copy(ChatletBinary(), target);
}
