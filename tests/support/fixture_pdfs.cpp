/*
 * Builds PDF documents in memory for tests by painting with QPainter onto a QPdfWriter that writes
 * into a QBuffer. One private writer lays out every page: an optional per-page drawing callback
 * first, then the label at the top left and the page number large in the centre, so the text sits
 * above whatever the callback drew. The public makers differ only in that callback: none, random
 * noise images, a full-page colour fill, or a grid of discs. makeLargePdf first writes and
 * measures a single noise page to decide how many pages to write.
 */
#include "tests/support/fixture_pdfs.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

#include <functional>

namespace testsupport {

namespace {

// At 72 dots per inch one device unit is one point, so the writer's width and height are the A4
// size in points and the pixel sizes of the fonts are in points.
QByteArray writePdf(int pages, const QString &label,
                    const std::function<void(QPainter &, const QRect &, int)> &extra)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and painter end at the close of this block, which completes the document in
        // the buffer before the buffer is closed and its bytes returned.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(72);
        writer.setTitle(label);
        QPainter p(&writer);
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                writer.newPage();
            const QRect area(0, 0, writer.width(), writer.height());
            // The callback draws first so that the label and the page number are painted over it.
            if (extra)
                extra(p, area, page);
            QFont small(QStringLiteral("DejaVu Sans"));
            small.setPixelSize(18);
            p.setFont(small);
            p.drawText(area.adjusted(20, 20, -20, 0), Qt::AlignTop | Qt::AlignLeft, label);
            QFont big(QStringLiteral("DejaVu Sans"));
            big.setPixelSize(200);
            p.setFont(big);
            p.drawText(area, Qt::AlignCenter, QString::number(page));
        }
    }
    buffer.close();
    return bytes;
}

} // namespace

QByteArray makePdf(int pages, const QString &label)
{
    return writePdf(pages, label, nullptr);
}

QByteArray makeLargePdf(qsizetype minBytes, const QString &label)
{
    // Noise does not compress, and each page gets its own image (the writer
    // would store one image drawn on every page only once).
    QRandomGenerator rng(12345);
    auto noise = [&rng]() {
        QImage image(800, 800, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = 0xff000000u | (rng.generate() & 0x00ffffffu);
        }
        return image;
    };
    const auto drawNoise = [&](QPainter &p, const QRect &area, int) {
        p.drawImage(area.adjusted(40, 60, -40, -60), noise());
    };
    // One page is written only to be measured; for example, a 2,000,000-byte page with minBytes
    // 5,000,000 gives 5,000,000 / 2,000,000 + 1 = 3 pages, and qMax avoids a division by zero if
    // the result were empty.
    const qsizetype onePage = writePdf(1, label, drawNoise).size();
    const qsizetype wanted = minBytes / qMax<qsizetype>(onePage, 1) + 1;
    // The page count is capped at 1000 whatever minBytes asks for.
    const int pages = int(qMin<qsizetype>(wanted, 1000));
    return writePdf(pages, label, drawNoise);
}

QByteArray makeColourPdf(int pages, const QString &label, const QColor &colour)
{
    // Capturing the colour by reference is enough because writePdf calls the lambda before it
    // returns.
    return writePdf(pages, label,
                    [&colour](QPainter &p, const QRect &area, int) { p.fillRect(area, colour); });
}

QByteArray makeSlowPdf(const QString &label, int cellsPerSide)
{
    return writePdf(1, label, [cellsPerSide](QPainter &p, const QRect &area, int) {
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 0, 255));
        p.setRenderHint(QPainter::Antialiasing);
        // Cells are sized in qreal so the grid spans the area exactly; cellsPerSide 100 gives
        // 10,000 antialiased discs on the page.
        const qreal cellWidth = qreal(area.width()) / cellsPerSide;
        const qreal cellHeight = qreal(area.height()) / cellsPerSide;
        for (int row = 0; row < cellsPerSide; ++row) {
            for (int column = 0; column < cellsPerSide; ++column)
                p.drawEllipse(QRectF(column * cellWidth, row * cellHeight, cellWidth, cellHeight));
        }
        p.restore();
    });
}

QByteArray notPdfBytes()
{
    // QByteArrayLiteral takes its length from the literal, so the NUL and the control bytes stay
    // in the result.
    return QByteArrayLiteral("This is no PDF document.\r\n\x00\x01\x02 plain bytes of a broken scan.\n");
}

} // namespace testsupport
