/*
 * Finds the workstation's IPv4 address as text. It takes the first IPv4 address the host name
 * resolves to; only when that is a 127.x loopback does it fall back to the first interface that is
 * up, not loopback and has an address, else it keeps the looked-up text. chooseWorkstationAddress
 * holds that choice apart from the system lookups, so it can be given any list.
 */
#include "platform/system/workstation_address.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

QString dotted(const in_addr &address)
{
    char text[INET_ADDRSTRLEN] = {};
    if (!inet_ntop(AF_INET, &address, text, sizeof text))
        return QString();
    return QString::fromLatin1(text);
}

bool isLoopback(const QString &address)
{
    // Only the dotted text is checked, so any 127.x counts, while an empty text does not and is
    // returned as it is.
    return address.startsWith(QLatin1String("127."));
}

QString hostNameAddress()
{
    char name[260] = {};
    // Passing sizeof name - 1 keeps the zeroed last byte, so the name stays terminated even if
    // gethostname truncates it.
    if (gethostname(name, sizeof name - 1) != 0)
        return QString();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0 || !found)
        return QString();
    QString address;
    for (const addrinfo *a = found; a && address.isEmpty(); a = a->ai_next) {
        if (a->ai_family == AF_INET && a->ai_addr)
            address = dotted(reinterpret_cast<const sockaddr_in *>(a->ai_addr)->sin_addr);
    }
    freeaddrinfo(found);
    return address;
}

QList<Ipv4Interface> interfaces()
{
    QList<Ipv4Interface> result;
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return result;
    for (const ifaddrs *i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
            continue;
        Ipv4Interface item;
        item.address = dotted(reinterpret_cast<const sockaddr_in *>(i->ifa_addr)->sin_addr);
        item.up = (i->ifa_flags & IFF_UP) != 0;
        item.loopback = (i->ifa_flags & IFF_LOOPBACK) != 0 || isLoopback(item.address);
        result.append(item);
    }
    freeifaddrs(list);
    return result;
}

} // namespace

QString chooseWorkstationAddress(const QString &lookedUp, const QList<Ipv4Interface> &interfaces)
{
    if (!isLoopback(lookedUp))
        return lookedUp;
    for (const Ipv4Interface &i : interfaces) {
        if (i.up && !i.loopback && !i.address.isEmpty())
            return i.address;
    }
    return lookedUp;
}

QString workstationAddress()
{
    const QString lookedUp = hostNameAddress();
    // Interfaces are listed only when the looked-up address is loopback.
    return isLoopback(lookedUp) ? chooseWorkstationAddress(lookedUp, interfaces()) : lookedUp;
}

} // namespace platform
