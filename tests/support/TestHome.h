#pragma once
// A program folder of its own for one test: a temporary folder named by
// CODVANTOR_HOME and seeded with the shipped files. Removed afterwards.
#include <QString>
#include <QTemporaryDir>
#include <memory>

class PromptScript;

class TestHome {
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.path() + "/" + relative; }

    // Writes bytes to a file under the folder, creating its folders; the
    // program reads a settings file written so at once.
    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;

    // Gives the program a chat client to run where it is (by default the
    // chatlet this build made), as an installation does: nothing of it is in
    // the program folder. Without it the program finds none.
    void installChatlet(const QString& program = ChatletBinary()) const;
    // Where the build put chatlet.
    static QString ChatletBinary();

private:
    QTemporaryDir dir_;
    // With no script of the test's own, any box fails the test instead of
    // waiting for a click that never comes.
    std::unique_ptr<PromptScript> strictPrompts_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};
