#pragma once
// What a viewer put on screen, read from grabbed pixels, and how much this
// process has read from files: the viewer tests and the record-tab tests
// tell documents apart by colour and see the render thread at work by its
// reads.

#include <QFile>
#include <QImage>

#include <functional>

namespace screen {

// Pixels of an image that are clearly of one hue: the fixture documents'
// colours, not white, grey or black text.
inline int pixelsWhere(const QImage &image, const std::function<bool(int r, int g, int b)> &hue)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            count += hue(qRed(line[x]), qGreen(line[x]), qBlue(line[x])) ? 1 : 0;
    }
    return count;
}
inline bool magenta(int r, int g, int b)
{
    return r - g > 60 && b - g > 60;
}
inline bool green(int r, int g, int b)
{
    return g - r > 60 && g - b > 60;
}
inline bool blue(int r, int g, int b)
{
    return b - r > 60 && b - g > 60;
}

// Bytes this process has read so far (read, pread and the like, from files
// and sockets).
inline qint64 bytesReadByProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

} // namespace screen
