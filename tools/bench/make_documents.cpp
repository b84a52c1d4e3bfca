// qvz_bench_documents: the documents of the benchmark. For each size (in MB)
// draws a real PDF of that size or just over it: A4 pages at 150 dpi, each an
// image like a scanned page (paper grain of a strength chosen so that the
// pages come out at the planned size each, stored as JPEG by the PDF writer)
// with its label on top. Writes each document to the folder and stores it as
// an outpatient scan of its own patient: HN the size zero-filled to 7
// digits, so that typing the size finds it.
//
// Also adds a record-system user of the outpatient kind that may view every
// document type, for the search to sign in with.
//
//   qvz_bench_documents --host H --port P --user U --password W --database D
//                       --folder DIR --signin-user NAME --signin-password PW
//                       [--sizes 1,10,50]
//
// Prints one line per document:
//   doc mb=<size> hn=<hn> typed=<typed HN> vn=<vn> bytes=<n> pages=<n> file=<path>

#include "platform/database/database.h"
#include "platform/system/codepage.h"
#include "platform/system/errors.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

constexpr int kResolution = 150;

// The pages a document of `mb` megabytes is planned with: many pages, and
// pages of a few hundred kB for the larger ones, as colour scans have.
int plannedPages(int mb)
{
    if (mb <= 1)
        return 8;
    if (mb <= 10)
        return 30;
    return 100;
}

// A page as a scanner delivers it: light paper with grain of the given
// strength (0 to 120) and a few darker lines where the writing is.
QImage scannedPage(const QSize &size, int grain, QRandomGenerator &rng)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        const bool writing = (y / 40) % 3 == 1 && y > 150 && y < image.height() - 150;
        const int paper = writing ? 150 : 236;
        for (int x = 0; x < image.width(); ++x) {
            const quint32 r = rng.generate();
            auto channel = [&](int shift) {
                const int offset = int(((r >> shift) & 0xff) * quint32(2 * grain + 1) >> 8) - grain;
                return quint32(qBound(0, paper + offset, 255));
            };
            line[x] = 0xff000000u | (channel(0) << 16) | (channel(8) << 8) | channel(16);
        }
    }
    return image;
}

// Draws pages into a PDF until `enough` says so; returns the bytes and the
// number of pages.
QByteArray writeDocument(const QString &title, int grain, quint32 seed,
                         const std::function<bool(qsizetype bytes, int pages)> &enough, int *pagesOut)
{
    QRandomGenerator rng(seed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(kResolution);
        writer.setTitle(title);
        QPainter p(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(36);
        p.setFont(font);
        do {
            if (pages > 0)
                writer.newPage();
            ++pages;
            const QRect area(0, 0, writer.width(), writer.height());
            // A new image for every page: the writer stores an image drawn
            // twice only once.
            p.drawImage(area, scannedPage(area.size(), grain, rng));
            p.drawText(area.adjusted(60, 60, -60, -60), Qt::AlignTop | Qt::AlignLeft,
                       QStringLiteral("%1, page %2").arg(title).arg(pages));
        } while (!enough(bytes.size(), pages));
    }
    buffer.close();
    if (pagesOut)
        *pagesOut = pages;
    return bytes;
}

// The grain strength at which one page comes out at about `pageBytes`.
int grainFor(qsizetype pageBytes)
{
    int low = 0, high = 120;
    while (low < high) {
        const int mid = (low + high) / 2;
        const qsizetype size =
            writeDocument(
                QStringLiteral("calibration"), mid, 1, [](qsizetype, int) { return true; }, nullptr)
                .size();
        if (size < pageBytes)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

void run(const QCommandLineParser &args)
{
    platform::DbConnection connection;
    connection.setServer(args.value("host"));
    connection.setPort(args.value("port").toInt());
    connection.setUsername(args.value("user"));
    connection.setPassword(args.value("password"));
    connection.setDatabase(args.value("database"));
    platform::DbQuery query(&connection);
    query.setSql(
        QStringLiteral("insert ignore into tb_opd_doctype (doctype_id, DocTypeName) values (1, 'Scan')"));
    query.execute();
    query.setSql(QStringLiteral(
        "insert into tb_opd_login (username, password, usergroup) values (:user, :password, '77')"));
    query.setParam(QStringLiteral("user"), args.value("signin-user"));
    query.setParam(QStringLiteral("password"), args.value("signin-password"));
    query.execute();
    query.setSql(QStringLiteral("insert into tb_opd_group_detail (groupID, doc0, doc1) values (77, 2, 2)"));
    query.execute();

    const QDir folder(args.value("folder"));
    for (const QString &item : args.value("sizes").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int mb = item.toInt(&ok);
        if (!ok || mb <= 0)
            throw std::runtime_error("--sizes: whole megabytes, separated by commas");
        const qsizetype target = qsizetype(mb) * 1024 * 1024;
        const int planned = plannedPages(mb);
        const int grain = grainFor(target / planned);
        const QString title = QStringLiteral("Benchmark scan of %1 MB").arg(mb);
        int pages = 0;
        const QByteArray pdf = writeDocument(
            title, grain, quint32(mb), [&](qsizetype bytes, int) { return bytes >= target; }, &pages);

        const QString path = folder.absoluteFilePath(QStringLiteral("scan-%1mb.pdf").arg(mb));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.flush())
            throw std::runtime_error("cannot write " + path.toStdString());
        file.close();

        const QString typed = QString::number(mb);
        const QString hn = typed.rightJustified(7, QLatin1Char('0'));
        const QString vn = QStringLiteral("BENCH%1").arg(mb);
        query.setSql(
            QStringLiteral("insert into tb_opd (hn, vn, dater, doctype_id, firstname, lastname, tbl) "
                           "values (:hn, :vn, '2025-01-15', 1, 'Bench', :lastname, 'tb_opd_detail')"));
        query.setParam(QStringLiteral("hn"), hn);
        query.setParam(QStringLiteral("vn"), vn);
        query.setParam(QStringLiteral("lastname"), QStringLiteral("%1 MB").arg(mb));
        query.execute();
        query.setSql(QStringLiteral(
            "insert into tb_opd_detail (vn, hn, doctype_id, imagescan) values (:vn, :hn, 1, :scan)"));
        query.setParam(QStringLiteral("hn"), hn);
        query.setParam(QStringLiteral("vn"), vn);
        query.setParam(QStringLiteral("scan"), pdf);
        query.execute();

        std::printf("doc mb=%d hn=%s typed=%s vn=%s bytes=%lld pages=%d file=%s\n", mb, qPrintable(hn),
                    qPrintable(typed), qPrintable(vn), static_cast<long long>(pdf.size()), pages,
                    qPrintable(path));
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::initAnsiCodePageFromLocale();
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws and stores the benchmark's documents."));
    parser.addHelpOption();
    parser.addOptions({
        {"host", "Server host.", "host", "127.0.0.1"},
        {"port", "Server port.", "port", "3306"},
        {"user", "Login.", "user"},
        {"password", "Password.", "password"},
        {"database", "Record database (schema loaded).", "name"},
        {"folder", "Where the PDF files go.", "dir"},
        {"signin-user", "Record-system user to add.", "name"},
        {"signin-password", "That user's password.", "password"},
        {"sizes", "Sizes in MB, separated by commas.", "list", "1,10,50"},
    });
    parser.process(app);
    try {
        for (const char *required : {"database", "folder", "signin-user", "signin-password"})
            if (parser.value(QString::fromLatin1(required)).isEmpty())
                throw std::runtime_error(std::string("--") + required + " is required");
        run(parser);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "qvz_bench_documents: %s\n", e.what());
        return 1;
    }
    return 0;
}
