#pragma once
// A TCP proxy on 127.0.0.1 in front of a test server, for what the MariaDB
// test server cannot do by itself: it can present the server as MySQL 8 (the
// version and capabilities of the greeting rewritten, so the client library
// takes the link for a MySQL one), and it can close the links as MySQL 8.0.24
// and later close an idle link at wait_timeout: an unsolicited error 4031
// first, then the end of the connection.
//
// Every connection to port() is passed on to the server's port; the proxy
// runs on a thread of its own until the object goes.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class ServerProxy {
public:
    enum class Greeting {
        AsIs,   // the server's own greeting: a MariaDB link stays MariaDB
        MySql8, // the greeting of a MySQL 8.0.36 server
    };

    // Listens on a free loopback port; raises std::runtime_error when it
    // cannot.
    ServerProxy(int serverPort, Greeting greeting);
    ~ServerProxy();
    ServerProxy(const ServerProxy &) = delete;
    ServerProxy &operator=(const ServerProxy &) = delete;

    int port() const { return port_; }

    // Sends each client connected through the proxy the error packet that
    // MySQL sends an idle client (4031, "The client was disconnected by the
    // server because of inactivity. ..."), then closes its connection and
    // the one to the server. Returns the number of connections closed, once
    // they are (-1 when the proxy thread did not answer).
    int disconnectIdleClients();

private:
    struct Link {
        int client = -1;
        int server = -1;
        bool greeted = false; // the server's greeting has been passed on
        std::string greeting; // its bytes so far, until it is whole
    };
    void loop();
    void serveRequests();
    void accept();
    // False when the link is to go.
    bool pump(Link &link, bool fromClient);

    const int serverPort_;
    const Greeting greeting_;
    int port_ = 0;
    int listener_ = -1;
    int wake_[2] = {-1, -1};

    std::mutex mutex_;
    std::condition_variable answered_;
    bool stop_ = false;
    int disconnectRequests_ = 0; // asked for, not yet served
    int disconnected_ = 0;       // links closed by the last request served
    unsigned long served_ = 0;

    std::vector<Link> links_; // the proxy thread's own
    std::thread thread_;
};

} // namespace testsupport
