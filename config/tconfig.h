#pragma once
// The configuration record: six fixed-width text slots, each a length byte
// and at most 50 bytes in the workstation's ANSI code page.

#include <QByteArray>
#include <QString>
#include <cstdint>

struct AnsiSlot {
    static constexpr int Capacity = 50;
    std::uint8_t length = 0;
    char bytes[Capacity] = {};

    // Converts the text to the ANSI code page (best-fit, else "?") and keeps
    // the first 50 bytes; the cut counts bytes, not characters.
    void assign(const QString &text);
    // The slot's bytes converted back to text with the same code page.
    QString text() const;
    QByteArray raw() const { return QByteArray(bytes, length); }
    bool isEmpty() const { return length == 0; }
};

struct TConfig {
    AnsiSlot DB_SERVER;
    AnsiSlot DB_NAME;
    AnsiSlot USERNAME;
    AnsiSlot PASSWORD;    // plain text, after decoding
    AnsiSlot DB_PORT;     // decimal text
    AnsiSlot charset_his; // part of the record; nothing reads or writes it
};
