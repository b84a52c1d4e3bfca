#pragma once
// The workstation's IPv4 address for the audit rows, looked up anew at every
// call: the first IPv4 address that the host name resolves to. A host name
// that resolves to a loopback address (as Debian's 127.0.1.1 does) says
// nothing about the workstation, so then the first non-loopback address of
// an interface that is up is used, when there is one.

#include <QList>
#include <QString>

namespace platform {

struct Ipv4Interface {
    QString address; // dotted decimal
    bool up = false;
    bool loopback = false;
};

// Dotted decimal text, or the empty text when none can be found.
QString workstationAddress();

// The choice itself, given the host-name lookup's first IPv4 address (empty
// when the lookup found none) and the machine's interfaces in system order.
QString chooseWorkstationAddress(const QString &lookedUp, const QList<Ipv4Interface> &interfaces);

} // namespace platform
