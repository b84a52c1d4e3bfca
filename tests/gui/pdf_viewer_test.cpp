// The PDF viewer stand-in: opening real documents from files, fitting the
// page, reading the document from its file without a copy of its own, files
// changed under a shown document, and odd files that say so in the viewer's
// area without being an error.

#include "platform/system/errors.h"
#include "platform/widgets/document_blocks.h"
#include "platform/widgets/pdf_viewer.h"
#include "tests/gui/gui_wait.h"
#include "tests/gui/screen_pixels.h"
#include "tests/support/fixture_pdfs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfPageRenderer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/stat.h>

using platform::PdfViewer;
using screen::blue;
using screen::bytesReadByProcess;
using screen::green;
using screen::magenta;
using screen::pixelsWhere;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Open descriptors of this process on files in the folder, also on files
// deleted or renamed over since they were opened.
int openDescriptorsIn(const QString &folder)
{
    const QString prefix = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (fd.symLinkTarget().startsWith(prefix))
            ++count;
    }
    return count;
}

ino_t inodeOf(const QString &file)
{
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : 0;
}

std::pair<time_t, long> changeTimeOf(const QString &file)
{
    struct stat st {};
    ::stat(QFile::encodeName(file).constData(), &st);
    return {st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
}

bool showsNotice(const PdfViewer &viewer)
{
    return viewer.cannotDisplayNotice()->isVisibleTo(&viewer);
}

class PdfViewerTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(PdfViewerTest, OpensARealDocumentAndFitsTheWholePage)
{
    writeFile(path("opd.pdf"), testsupport::makePdf(3, QStringLiteral("three pages")));
    PdfViewer viewer;
    viewer.resize(600, 400);
    viewer.show();

    EXPECT_TRUE(viewer.OpenFile(path("opd.pdf")));
    EXPECT_EQ(viewer.pageCount(), 3);
    EXPECT_EQ(viewer.fileName(), path("opd.pdf"));
    EXPECT_FALSE(showsNotice(viewer));
    EXPECT_TRUE(viewer.view()->isVisible());

    viewer.ZoomFitPage();
    EXPECT_EQ(viewer.zoomMode(), QPdfView::ZoomMode::FitInView);
    // A multi-page scan scrolls from page to page.
    EXPECT_EQ(viewer.pageMode(), QPdfView::PageMode::MultiPage);
    EXPECT_FALSE(viewer.grab().isNull());
}

// A large scan is not read into memory: the library reads what the first
// page needs, from the file, which stays open while it is shown and is
// closed when the document is replaced or cleared.
TEST_F(PdfViewerTest, ReadsTheShownDocumentFromItsFileWithoutACopy)
{
    const QString file = path("opd.pdf");
    const QByteArray large = testsupport::makeLargePdf(16 * 1024 * 1024, QStringLiteral("large"));
    writeFile(file, large);
    PdfViewer viewer;
    // The library's first render reads fonts of the system: not counted.
    writeFile(path("warm.pdf"), testsupport::makePdf(1, QStringLiteral("warm")));
    ASSERT_TRUE(viewer.OpenFile(path("warm.pdf")));
    ASSERT_FALSE(viewer.document()->render(0, QSize(100, 140)).isNull());

    const qint64 before = bytesReadByProcess();
    ASSERT_GE(before, 0);
    ASSERT_TRUE(viewer.OpenFile(file));
    ASSERT_GT(viewer.pageCount(), 5);
    EXPECT_FALSE(viewer.document()->render(0, QSize(200, 280)).isNull());
    EXPECT_LT(bytesReadByProcess() - before, large.size() / 4);

    EXPECT_EQ(openDescriptorsIn(dir.path()), 1);
    writeFile(path("ipd.pdf"), testsupport::makePdf(1, QStringLiteral("next")));
    ASSERT_TRUE(viewer.OpenFile(path("ipd.pdf")));
    EXPECT_EQ(openDescriptorsIn(dir.path()), 1);
    viewer.clear();
    EXPECT_EQ(openDescriptorsIn(dir.path()), 0);
}

// The view draws pages on a render thread: a page of the earlier document
// that is still being drawn when the next one is opened never takes the place
// of the new document's page.
TEST_F(PdfViewerTest, ANewDocumentShowsOnlyPagesDrawnFromIt)
{
    writeFile(path("slow.pdf"), testsupport::makeSlowPdf(QStringLiteral("slow"), 120));
    writeFile(path("opd.pdf"), testsupport::makeColourPdf(1, QStringLiteral("next"), QColor(0, 160, 0)));
    PdfViewer viewer;
    viewer.resize(600, 400);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));

    ASSERT_TRUE(viewer.OpenFile(path("slow.pdf")));
    viewer.ZoomFitPage();
    // Painting asks the render thread for the first page, which takes it a
    // while to draw.
    const qint64 before = bytesReadByProcess();
    ASSERT_GE(before, 0);
    viewer.grab();
    // The render thread has read the page's content: it draws it now.
    ASSERT_TRUE(waitUntil([&] { return bytesReadByProcess() - before > 100000; }));
    ASSERT_TRUE(viewer.OpenFile(path("opd.pdf")));
    viewer.ZoomFitPage();

    QImage shown;
    EXPECT_TRUE(waitUntil(
        [&] {
            shown = viewer.view()->viewport()->grab().toImage();
            return pixelsWhere(shown, green) > shown.width() * shown.height() / 3;
        },
        15000));
    EXPECT_EQ(pixelsWhere(shown, magenta), 0);
    EXPECT_EQ(viewer.view()->objectName(), QStringLiteral("view"));
    EXPECT_EQ(viewer.zoomMode(), QPdfView::ZoomMode::FitInView);
    EXPECT_EQ(viewer.pageMode(), QPdfView::PageMode::MultiPage);
    EXPECT_EQ(viewer.nextInFocusChain(), viewer.cannotDisplayNotice());
    EXPECT_EQ(viewer.cannotDisplayNotice()->nextInFocusChain(), viewer.view());
}

// A shown file that something rewrites in place (the same file, not a new
// one renamed over it) with another document of the same layout: the pages
// not drawn yet are never drawn from the new bytes, and the viewer says that
// the document cannot be displayed.
TEST_F(PdfViewerTest, AFileRewrittenInPlaceIsNeverDrawnFrom)
{
    const QByteArray shown = testsupport::makeColourPdf(3, QStringLiteral("patient"), QColor(0, 160, 0));
    const QByteArray other = testsupport::makeColourPdf(3, QStringLiteral("patient"), QColor(0, 0, 200));
    ASSERT_EQ(shown.size(), other.size());
    const QString file = path("opd.pdf");
    writeFile(file, shown);
    PdfViewer viewer;
    viewer.resize(600, 400);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    ASSERT_TRUE(viewer.OpenFile(file));
    viewer.ZoomFitPage();
    auto *renderer = viewer.view()->findChild<QPdfPageRenderer *>();
    ASSERT_NE(renderer, nullptr);
    QSignalSpy rendered(renderer, &QPdfPageRenderer::pageRendered);
    ASSERT_TRUE(waitUntil([&] { return pixelsWhere(viewer.grab().toImage(), green) > 1000; }));

    const ino_t inode = inodeOf(file);
    writeFile(file, other);
    ASSERT_EQ(inodeOf(file), inode);

    viewer.view()->pageNavigator()->jump(2, {});
    EXPECT_TRUE(waitUntil(
        [&] {
            viewer.grab();
            return showsNotice(viewer);
        },
        10000));
    EXPECT_EQ(pixelsWhere(viewer.grab().toImage(), blue), 0);
    for (const QList<QVariant> &args : rendered)
        EXPECT_EQ(pixelsWhere(args.at(2).value<QImage>(), blue), 0) << "page " << args.at(0).toInt();

    // A failed read that is reported after the next document was opened is
    // not taken for that one.
    writeFile(file, shown);
    ASSERT_TRUE(viewer.OpenFile(file));
    ASSERT_TRUE(QFile::resize(file, shown.size() / 2));
    viewer.document()->render(2, QSize(100, 140));
    writeFile(path("next.pdf"), shown);
    ASSERT_TRUE(viewer.OpenFile(path("next.pdf")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(showsNotice(viewer));
}

// The file as the PDF library reads it: the bytes asked for at their
// offsets while the file is as it was opened; once it has changed, every
// read fails (never a short count) and the first failure is reported. A file
// deleted or renamed over is unchanged for the descriptor.
TEST_F(PdfViewerTest, DocumentBlocksReadTheFileAsOpenedOrNothing)
{
    QByteArray bytes(100000, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 % 251);
    QByteArray reversed = bytes;
    std::reverse(reversed.begin(), reversed.end());
    const QString file = path("blocks.pdf");
    const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);

    struct Case {
        const char *name;
        std::function<void()> change;
        bool readable;
    };
    const QList<Case> cases{
        {"unchanged", [] {}, true},
        {"deleted", [&] { ASSERT_TRUE(QFile::remove(file)); }, true},
        {"renamed over",
         [&] {
             writeFile(path("new.pdf"), reversed);
             ASSERT_EQ(std::rename(QFile::encodeName(path("new.pdf")).constData(),
                                   QFile::encodeName(file).constData()),
                       0);
         },
         true},
        {"rewritten in place", [&] { writeFile(file, reversed); }, false},
        {"appended to",
         [&] {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::Append));
             ASSERT_EQ(f.write("more"), 4);
         },
         false},
        {"rewritten in place, its modification time put back",
         [&] {
             // File times move in clock ticks: the rewrite comes a tick later
             // than the file's last change.
             ASSERT_TRUE(waitUntil([&] {
                 writeFile(path("probe"), "probe");
                 return changeTimeOf(path("probe")) != changeTimeOf(file);
             }));
             writeFile(file, reversed);
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
         },
         false},
        {"cut in half", [&] { ASSERT_TRUE(QFile::resize(file, bytes.size() / 2)); }, false},
        {"truncated to nothing", [&] { ASSERT_TRUE(QFile::resize(file, 0)); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file, bytes);
        // Any later write moves the modification time.
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
        }
        platform::DocumentBlocks blocks;
        int failures = 0;
        blocks.setReadFailedHandler([&failures] { ++failures; });
        ASSERT_TRUE(blocks.openFile(file));
        ASSERT_EQ(blocks.size(), bytes.size());
        c.change();

        // The first block, one in the middle and the last one up to the end.
        for (const auto &[offset, length] :
             {std::pair<qint64, qint64>{0, 4096}, {50001, 333}, {99000, 1000}}) {
            QByteArray block(length, '\0');
            ASSERT_TRUE(blocks.seek(offset));
            const qint64 n = blocks.read(block.data(), length);
            if (c.readable) {
                EXPECT_EQ(n, length) << offset;
                EXPECT_EQ(block, bytes.mid(offset, length)) << offset;
            } else {
                EXPECT_EQ(n, -1) << offset;
            }
        }
        // Reported once, for the viewer to say so.
        EXPECT_EQ(failures, c.readable ? 0 : 1);
    }
}

// The next retrieval deletes the document file or renames a new one over it
// while the old document is on screen: the pages stay readable. Something
// else may truncate it: the viewer then says that it cannot display the
// document. Nothing breaks, and the next file opened is shown.
TEST_F(PdfViewerTest, AFileChangedWhileShownNeverBreaksTheViewer)
{
    struct Case {
        const char *name;
        std::function<void(const QString &)> change;
        bool pagesStayReadable;
    };
    const QString other = path("other.pdf");
    const QList<Case> cases{
        {"deleted", [](const QString &f) { ASSERT_TRUE(QFile::remove(f)); }, true},
        {"renamed over",
         [&](const QString &f) {
             writeFile(other, testsupport::makePdf(1, QStringLiteral("renamed")));
             ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(f).constData()),
                       0);
         },
         true},
        {"truncated to a few bytes", [](const QString &f) { ASSERT_TRUE(QFile::resize(f, 5)); }, false},
        {"truncated to nothing", [](const QString &f) { ASSERT_TRUE(QFile::resize(f, 0)); }, false},
        {"cut in half", [](const QString &f) { ASSERT_TRUE(QFile::resize(f, QFileInfo(f).size() / 2)); },
         false},
    };
    const QByteArray shown = testsupport::makeLargePdf(3 * 1024 * 1024, QStringLiteral("shown"));
    const QByteArray next = testsupport::makePdf(2, QStringLiteral("next"));

    PdfViewer viewer;
    viewer.resize(500, 700);
    viewer.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path("opd.pdf");
        writeFile(file, shown);
        ASSERT_TRUE(viewer.OpenFile(file));
        viewer.ZoomFitPage();
        const int pages = viewer.pageCount();
        ASSERT_GT(pages, 1);
        auto *renderer = viewer.view()->findChild<QPdfPageRenderer *>();
        ASSERT_NE(renderer, nullptr);
        QSignalSpy rendered(renderer, &QPdfPageRenderer::pageRendered);
        ASSERT_TRUE(waitUntil([&] { return !rendered.isEmpty(); }));

        c.change(file);

        // The view's own renderer draws the last page from the changed file.
        rendered.clear();
        viewer.view()->pageNavigator()->jump(pages - 1, {});
        EXPECT_FALSE(viewer.grab().isNull());
        EXPECT_TRUE(waitUntil([&] {
            for (const QList<QVariant> &args : rendered) {
                if (args.at(0).toInt() == pages - 1)
                    return true;
            }
            return false;
        }));
        if (c.pagesStayReadable) {
            for (int page = 0; page < pages; ++page)
                EXPECT_FALSE(viewer.document()->render(page, QSize(100, 140)).isNull()) << "page " << page;
            QCoreApplication::processEvents();
            EXPECT_FALSE(showsNotice(viewer));
        } else {
            EXPECT_TRUE(waitUntil([&] { return showsNotice(viewer); }));
        }

        writeFile(file, next);
        EXPECT_TRUE(viewer.OpenFile(file));
        EXPECT_FALSE(showsNotice(viewer));
        EXPECT_EQ(viewer.pageCount(), 2);
        EXPECT_EQ(viewer.document()->metaData(QPdfDocument::MetaDataField::Title).toString(),
                  QStringLiteral("next"));
        EXPECT_FALSE(viewer.document()->render(1, QSize(100, 140)).isNull());
    }
}

// A file that is no document is no error either: the viewer says in its own
// area that it cannot display it, until a readable one is opened or the
// viewer is cleared. A missing file was taken away by a later retrieval, and
// shows nothing.
TEST_F(PdfViewerTest, FilesThatAreNoDocumentSayTheyCannotBeDisplayed)
{
    const QByteArray good = testsupport::makePdf(3, QStringLiteral("good"));
    struct Case {
        const char *name;
        QByteArray bytes;
        bool create;
        bool notice;
    };
    const QList<Case> cases{
        {"empty file", QByteArray(), true, true},
        {"truncated real PDF", good.left(good.size() / 2), true, true},
        {"bytes that are no PDF", testsupport::notPdfBytes(), true, true},
        {"PDF header only", QByteArray("%PDF-1.4\n"), true, true},
        {"missing file", QByteArray(), false, false},
    };
    const QString goodFile = path("good.pdf");
    writeFile(goodFile, good);

    PdfViewer viewer;
    viewer.resize(500, 400);
    // The first retrieval opens its file while the viewer is still hidden.
    for (const bool shown : {false, true}) {
        viewer.setVisible(shown);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (shown ? ", shown" : ", hidden"));
            const QString file = path(QStringLiteral("odd.pdf"));
            QFile::remove(file);
            if (c.create)
                writeFile(file, c.bytes);

            ASSERT_TRUE(viewer.OpenFile(goodFile));
            EXPECT_FALSE(showsNotice(viewer));
            EXPECT_FALSE(viewer.OpenFile(file));
            // The earlier document is gone, not left beside the name.
            EXPECT_EQ(viewer.pageCount(), 0);
            EXPECT_EQ(showsNotice(viewer), c.notice);
            EXPECT_EQ(viewer.view()->isVisibleTo(&viewer), !c.notice);
            viewer.ZoomFitPage();
            EXPECT_FALSE(viewer.grab().isNull());
            EXPECT_EQ(openDescriptorsIn(dir.path()), 0);

            viewer.clear();
            EXPECT_FALSE(showsNotice(viewer));
            EXPECT_TRUE(viewer.view()->isVisibleTo(&viewer));

            viewer.OpenFile(file);
            EXPECT_TRUE(viewer.OpenFile(goodFile));
            EXPECT_FALSE(showsNotice(viewer));
            EXPECT_EQ(viewer.pageCount(), 3);
        }
    }
}

TEST_F(PdfViewerTest, CreationFailureSeamRaisesOnceAndLeavesNothingBehind)
{
    QWidget parent;
    PdfViewer::failNextCreationForTesting();
    try {
        new PdfViewer(&parent);
        FAIL() << "creation should have failed";
    } catch (const platform::AppError &e) {
        EXPECT_EQ(e.className(), QStringLiteral("EViewerError"));
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_TRUE(parent.findChildren<QWidget *>().isEmpty());

    auto *viewer = new PdfViewer(&parent);
    EXPECT_EQ(viewer->parentWidget(), &parent);
}
