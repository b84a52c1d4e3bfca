/*
 * Drives a private database server through the shell script server.sh from the test schema folder,
 * one command per call: start in the constructor, stop in the destructor, and kill, resume, freeze
 * or thaw in between. Every command is given the server folder inside the object's temporary
 * folder, and any failure is thrown with the script's merged output.
 */
#include "tests/support/private_server.h"

#include <QProcess>

#include <stdexcept>

namespace testsupport {

PrivateServer::PrivateServer()
{
    if (!folder_.isValid())
        throw std::runtime_error("cannot create a folder for a private test server");
    run(QStringLiteral("start"));
}

PrivateServer::~PrivateServer()
{
    // Errors are swallowed here, since an exception leaving a destructor would end the program.
    try {
        // "stop" thaws a frozen server first.
        run(QStringLiteral("stop"));
    } catch (...) {
        // Nothing more to do: the folder goes with the object.
    }
}

QString PrivateServer::dir() const
{
    return folder_.path() + QStringLiteral("/server");
}

void PrivateServer::kill()
{
    run(QStringLiteral("kill"));
}

void PrivateServer::resume()
{
    run(QStringLiteral("resume"));
}

void PrivateServer::freeze()
{
    run(QStringLiteral("freeze"));
}

void PrivateServer::thaw()
{
    run(QStringLiteral("thaw"));
}

void PrivateServer::run(const QString &command)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral("bash"),
                 {QStringLiteral(QVZ_TEST_DB_SCHEMA_DIR "/server.sh"), command, dir()});
    // Waits up to three minutes; a timeout, a crash or a non-zero exit code all throw.
    if (!script.waitForFinished(180000) || script.exitStatus() != QProcess::NormalExit
        || script.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("server.sh %1 failed: %2")
                                     .arg(command, QString::fromLocal8Bit(script.readAll()))
                                     .toStdString());
}

} // namespace testsupport
