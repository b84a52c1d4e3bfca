#include "config/tconfig.h"

#include "platform/system/codepage.h"

#include <cstring>

void AnsiSlot::assign(const QString &text)
{
    // The cut counts bytes: in a multibyte code page it may split a character.
    const QByteArray converted = platform::toAnsi(text);
    const int count = qMin<int>(int(converted.size()), Capacity);
    std::memset(bytes, 0, sizeof bytes);
    std::memcpy(bytes, converted.constData(), size_t(count));
    length = static_cast<std::uint8_t>(count);
}

QString AnsiSlot::text() const
{
    return platform::fromAnsi(raw());
}
