#include "tests/support/server_proxy.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr std::size_t kHeader = 4; // 3 bytes of length, 1 of sequence number

int connectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string packet(unsigned char sequence, const std::string &payload)
{
    std::string bytes(kHeader, '\0');
    bytes[0] = static_cast<char>(payload.size() & 0xff);
    bytes[1] = static_cast<char>((payload.size() >> 8) & 0xff);
    bytes[2] = static_cast<char>((payload.size() >> 16) & 0xff);
    bytes[3] = static_cast<char>(sequence);
    return bytes + payload;
}

// The server's greeting (protocol 10) as a MySQL 8 server sends it: its own
// version text instead of MariaDB's "5.5.5-10.x-MariaDB", the capability bit
// that MariaDB clears to tell its clients apart (CLIENT_MYSQL, the old
// CLIENT_LONG_PASSWORD) set, and the four bytes where MariaDB puts its
// extended capabilities zero, as MySQL leaves them. The library decides
// "MariaDB" or "MySQL" from these.
std::string asMySql8(const std::string &whole)
{
    const std::string payload = whole.substr(kHeader);
    const std::size_t versionEnd = payload.find('\0', 1);
    if (payload.empty() || payload[0] != 10 || versionEnd == std::string::npos)
        return whole; // not a greeting this proxy knows: passed on as it is
    std::string rest = payload.substr(versionEnd + 1);
    // After the version: thread id (4), scramble (8), filler (1), lower
    // capabilities (2), character set (1), status (2), upper capabilities
    // (2), scramble length (1), reserved (6), MariaDB capabilities (4).
    constexpr std::size_t lowerCapabilities = 13;
    constexpr std::size_t mariadbCapabilities = 27;
    if (rest.size() >= mariadbCapabilities + 4) {
        rest[lowerCapabilities] = static_cast<char>(rest[lowerCapabilities] | 0x01);
        rest.replace(mariadbCapabilities, 4, 4, '\0');
    }
    return packet(static_cast<unsigned char>(whole[3]),
                  std::string("\x0a"
                              "8.0.36",
                              7)
                      + '\0' + rest);
}

// MySQL's ER_CLIENT_INTERACTION_TIMEOUT as the server sends it at
// wait_timeout: unasked for, so with the sequence number of a new exchange.
std::string inactivityError()
{
    const unsigned int code = 4031;
    std::string payload;
    payload += '\xff';
    payload += static_cast<char>(code & 0xff);
    payload += static_cast<char>(code >> 8);
    payload += "#HY000";
    payload += "The client was disconnected by the server because of inactivity. See wait_timeout "
               "and interactive_timeout for configuring this behavior.";
    return packet(0, payload);
}

} // namespace

ServerProxy::ServerProxy(int serverPort, Greeting greeting) : serverPort_(serverPort), greeting_(greeting)
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = 0;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(listener_, 16) != 0
        || ::getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &length) != 0
        || ::pipe2(wake_, O_CLOEXEC) != 0) {
        const int error = errno;
        if (listener_ >= 0)
            ::close(listener_);
        throw std::runtime_error("server proxy: cannot listen on 127.0.0.1: " + std::to_string(error));
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { loop(); });
}

ServerProxy::~ServerProxy()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    const char byte = 's';
    (void)!::write(wake_[1], &byte, 1);
    thread_.join();
    for (const Link &link : links_) {
        ::close(link.client);
        ::close(link.server);
    }
    ::close(listener_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

int ServerProxy::disconnectIdleClients()
{
    std::unique_lock<std::mutex> lock(mutex_);
    const unsigned long ticket = served_ + static_cast<unsigned long>(disconnectRequests_) + 1;
    ++disconnectRequests_;
    const char byte = 'd';
    (void)!::write(wake_[1], &byte, 1);
    if (!answered_.wait_for(lock, std::chrono::seconds(30), [&] { return served_ >= ticket; }))
        return -1;
    return disconnected_;
}

void ServerProxy::serveRequests()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (disconnectRequests_ == 0)
        return;
    const std::string error = inactivityError();
    int closed = 0;
    for (const Link &link : links_) {
        // What the client sent last (the library closes a statement without
        // waiting for a reply) goes on first: a socket closed with unread
        // bytes ends in a reset instead of an orderly close, which the client
        // would meet before the error. A server idle for wait_timeout has
        // long read everything.
        char buffer[65536];
        ssize_t n;
        while ((n = ::recv(link.client, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
            sendAll(link.server, buffer, static_cast<std::size_t>(n));
        sendAll(link.client, error.data(), error.size());
        ::close(link.client);
        ::close(link.server);
        ++closed;
    }
    links_.clear();
    disconnected_ = closed;
    served_ += static_cast<unsigned long>(disconnectRequests_);
    disconnectRequests_ = 0;
    answered_.notify_all();
}

void ServerProxy::accept()
{
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
        return;
    const int server = connectTo(serverPort_);
    if (server < 0) {
        ::close(client);
        return;
    }
    Link link;
    link.client = client;
    link.server = server;
    link.greeted = greeting_ == Greeting::AsIs;
    links_.push_back(link);
}

bool ServerProxy::pump(Link &link, bool fromClient)
{
    char buffer[65536];
    const ssize_t n = ::recv(fromClient ? link.client : link.server, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return true;
    if (n <= 0)
        return false;
    const std::size_t size = static_cast<std::size_t>(n);
    if (fromClient)
        return sendAll(link.server, buffer, size);
    if (link.greeted)
        return sendAll(link.client, buffer, size);
    // The greeting is rewritten once it is whole; what follows it goes on.
    link.greeting.append(buffer, size);
    if (link.greeting.size() < kHeader)
        return true;
    const std::size_t length = static_cast<unsigned char>(link.greeting[0])
        | static_cast<std::size_t>(static_cast<unsigned char>(link.greeting[1])) << 8
        | static_cast<std::size_t>(static_cast<unsigned char>(link.greeting[2])) << 16;
    if (link.greeting.size() < kHeader + length)
        return true;
    const std::string greeting = asMySql8(link.greeting.substr(0, kHeader + length));
    const std::string after = link.greeting.substr(kHeader + length);
    link.greeted = true;
    link.greeting.clear();
    return sendAll(link.client, greeting.data(), greeting.size())
        && sendAll(link.client, after.data(), after.size());
}

void ServerProxy::loop()
{
    for (;;) {
        std::vector<pollfd> fds;
        fds.push_back({wake_[0], POLLIN, 0});
        fds.push_back({listener_, POLLIN, 0});
        for (const Link &link : links_) {
            fds.push_back({link.client, POLLIN, 0});
            fds.push_back({link.server, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[0].revents) {
            char bytes[64];
            (void)!::read(wake_[0], bytes, sizeof bytes);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (stop_)
                    return;
            }
            serveRequests();
            continue; // the links may be gone: poll them afresh
        }
        // Links first: the ones that end go before new ones come.
        std::vector<Link> kept;
        for (std::size_t i = 0; i < links_.size(); ++i) {
            Link &link = links_[i];
            const short fromClient = fds[2 + 2 * i].revents;
            const short fromServer = fds[3 + 2 * i].revents;
            bool alive = true;
            if (fromServer)
                alive = pump(link, false);
            if (alive && fromClient)
                alive = pump(link, true);
            if (alive) {
                kept.push_back(link);
            } else {
                ::close(link.client);
                ::close(link.server);
            }
        }
        links_ = std::move(kept);
        if (fds[1].revents)
            accept();
    }
}

} // namespace testsupport
