#include "config/tconfig.h"

#include "platform/system/codepage.h"

#include <gtest/gtest.h>

namespace {

class Slot : public ::testing::Test {
protected:
    void TearDown() override { platform::setAnsiCodePage(65001); }
};

} // namespace

TEST_F(Slot, KeepsTheFirstFiftyBytesOfTheConvertedText)
{
    platform::setAnsiCodePage(874);
    const QString thai60 = QString(60, QChar(0x0E01)); // one byte each in CP874
    AnsiSlot slot;
    slot.assign(thai60);
    EXPECT_EQ(slot.length, 50);
    EXPECT_EQ(slot.raw(), QByteArray(50, '\xA1'));
    EXPECT_EQ(slot.text(), thai60.left(50));

    // Reassigning a shorter text leaves nothing of the longer one behind.
    slot.assign(QStringLiteral("ab"));
    EXPECT_EQ(slot.raw(), QByteArray("ab"));
    EXPECT_EQ(QByteArray(slot.bytes, AnsiSlot::Capacity).count('\0'), AnsiSlot::Capacity - 2);

    slot.assign(QString());
    EXPECT_TRUE(slot.isEmpty());
}

TEST_F(Slot, CutCountsBytesSoAMultibyteCharacterMaySplit)
{
    platform::setAnsiCodePage(65001);
    const QString thai17 = QString(17, QChar(0x0E01)); // three bytes each in UTF-8
    AnsiSlot slot;
    slot.assign(thai17);
    EXPECT_EQ(slot.length, 50);
    EXPECT_EQ(slot.raw(), thai17.toUtf8().left(50));
    // 16 whole characters and the first two bytes of the 17th.
    EXPECT_TRUE(slot.text().startsWith(thai17.left(16)));
    EXPECT_NE(slot.text(), thai17);
}

TEST_F(Slot, CharacterOutsideTheCodePageBecomesLookAlikeOrQuestionMark)
{
    platform::setAnsiCodePage(874);
    AnsiSlot slot;
    slot.assign(QStringLiteral("café-中-สมชาย"));
    EXPECT_EQ(slot.text(), QStringLiteral("cafe-?-สมชาย"));
}
