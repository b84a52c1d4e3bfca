#pragma once
// A MariaDB server of one test's own (tests/db/server.sh in a temporary
// folder), for tests that stop, kill or reconfigure the server and must not
// disturb the shared one. Stopped when the object goes.

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class PrivateServer {
public:
    // Starts the server; raises std::runtime_error when it does not start.
    PrivateServer();
    ~PrivateServer();
    PrivateServer(const PrivateServer &) = delete;
    PrivateServer &operator=(const PrivateServer &) = delete;

    // The folder with server.env, for TestDatabase(dir()).
    QString dir() const;
    // Kills the server at once, as a crash would.
    void kill();
    // Starts the killed server again on the same data and port.
    void resume();

private:
    void run(const QString &command);
    QTemporaryDir folder_;
};

} // namespace testsupport
