// The workstation's address for the audit rows.

#include "platform/system/workstation_address.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using platform::chooseWorkstationAddress;
using platform::Ipv4Interface;

TEST(WorkstationAddress, LoopbackLookupGivesWayToAnInterfaceThatIsUp)
{
    const QList<Ipv4Interface> lan{{QStringLiteral("127.0.0.1"), true, true},
                                   {QStringLiteral("10.0.0.9"), false, false},
                                   {QStringLiteral("192.168.1.20"), true, false},
                                   {QStringLiteral("172.16.0.5"), true, false}};
    const QList<Ipv4Interface> loopbackOnly{{QStringLiteral("127.0.0.1"), true, true}};
    struct Case {
        const char *lookedUp;
        QList<Ipv4Interface> interfaces;
        const char *expected;
    };
    const Case cases[] = {
        {"192.168.5.5", lan, "192.168.5.5"}, // a real address stays
        {"127.0.1.1", lan, "192.168.1.20"},  // first interface that is up
        {"127.0.0.1", loopbackOnly, "127.0.0.1"},
        {"127.0.1.1", {}, "127.0.1.1"},
        {"", lan, ""}, // the name did not resolve
    };
    for (const Case &c : cases)
        EXPECT_EQ(chooseWorkstationAddress(QString::fromLatin1(c.lookedUp), c.interfaces),
                  QString::fromLatin1(c.expected))
            << c.lookedUp;
}

// This test uses the real machine's address, so only its form is checked: four dotted decimal
// parts from 0 to 255 covering the whole string, or nothing.
TEST(WorkstationAddress, IsDottedDecimalOrEmpty)
{
    const QString address = platform::workstationAddress();
    static const QRegularExpression dotted(
        QStringLiteral("\\A(25[0-5]|2[0-4]\\d|1?\\d?\\d)(\\.(25[0-5]|2[0-4]\\d|1?\\d?\\d)){3}\\z"));
    if (!address.isEmpty()) {
        EXPECT_TRUE(dotted.match(address).hasMatch()) << address.toStdString();
    }
}
