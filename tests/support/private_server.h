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
    // Stops the server process (SIGSTOP): its connections stay open but
    // nothing answers, as with a hung server or a dead network link.
    void freeze();
    // Lets a frozen server go on (SIGCONT). The destructor thaws it too, so
    // a test that fails while the server is frozen still stops it.
    void thaw();

private:
    void run(const QString &command);
    QTemporaryDir folder_;
};

// Keeps a private server frozen for as long as it lives; declared after the
// test's TestDatabase, it thaws the server before the admin side talks to it
// again, also when an assertion leaves the test early.
class FrozenServer {
public:
    explicit FrozenServer(PrivateServer &server) : server_(server) { server_.freeze(); }
    ~FrozenServer()
    {
        try {
            server_.thaw();
        } catch (...) {
            // The server's own stop thaws it as well.
        }
    }
    FrozenServer(const FrozenServer &) = delete;
    FrozenServer &operator=(const FrozenServer &) = delete;

private:
    PrivateServer &server_;
};

} // namespace testsupport
